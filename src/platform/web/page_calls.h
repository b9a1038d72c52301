/*
 * Declares, with C linkage, the JavaScript functions that the C++ side calls for page state, text,
 * audio, storage, fetches and collation. Text and sample buffers cross as raw pointers, and flags
 * as ints.
 */
#pragma once

#include <cstddef>

// The page's functions (hoopdrop_library.js) that the platform calls.
extern "C" {
void hoopdrop_page_publish(const char* screen, int score, int best, int frame, int paused);
void hoopdrop_page_autoplay_line(const char* text, int summary);
/// location.search, malloc'ed: the caller frees it.
char* hoopdrop_page_query();
void hoopdrop_page_report(const char* text);
void hoopdrop_page_listen();

int hoopdrop_text_measure(const char* text, int size, int style);
int hoopdrop_text_line_box(int size);
int hoopdrop_text_upload(unsigned texture, const char* text, int size, int style, int lineHeight,
                         int ascent);

void hoopdrop_audio_add_clip(const char* name, const float* samples, int count, int rate);
int hoopdrop_audio_play(const char* name, float volume, float pitch);
void hoopdrop_audio_suspend(int suspended);
int hoopdrop_vibrate(int milliseconds);

// Called with force 0 at the end of a frame and with 1 when the page is hidden.
int hoopdrop_store_flush(int force);
int hoopdrop_store_is_idle();

void hoopdrop_fetch(int id, int post, const char* url, const char* headers, const char* body,
                    size_t bodyLength, int timeoutMs, double maxBytes);
void hoopdrop_fetch_abort(int id);

// A negative result means that no collator could be opened; another result is the id for the two
// calls below.
int hoopdrop_collator_open(int current, int ignoreCase);
// Lengths count char16_t units, not bytes, and the text needs no terminating zero.
int hoopdrop_collator_equal(int id, const char16_t* a, size_t aLength, const char16_t* b,
                            size_t bLength);
int hoopdrop_collator_hash(int id, const char16_t* text, size_t length);
}
