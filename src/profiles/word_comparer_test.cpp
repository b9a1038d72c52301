/*
 * Writes the Jaro-Winkler proximity of two input fields as a percentage with two decimals, so 0.5
 * shows as 50.00%.
 */
#include "profiles/word_comparer_test.h"

#include <cstdio>

#include "profiles/jaro_winkler_distance.h"

void WordComparerTest::CALLBACK_EVENT_OnWordEdit() {
    if (!input1 || !input2 || !resultText) return;
    double percent = JaroWinklerDistance::Proximity(input1->GetText(), input2->GetText()) * 100.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    resultText->SetText(text);
}
