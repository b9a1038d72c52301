// Closes the run with one plain line, "N passed, N failed", counting tests (not their suites).
export default async function* summary(source) {
    let passed = 0;
    let failed = 0;
    for await (const event of source) {
        if (event.data?.details?.type === 'suite') continue;
        if (event.type === 'test:pass' && !event.data.skip && !event.data.todo) ++passed;
        if (event.type === 'test:fail') ++failed;
    }
    yield `${passed} passed, ${failed} failed\n`;
}
