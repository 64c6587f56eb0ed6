#pragma once

namespace testsupport
{

/// While one lives, error lines in the log are what the test expects: it provokes them on purpose, or reads them
/// (a LogCapture declares them so). Without one, the test runner fails a test on any error line (test_main.cpp).
class ExpectedErrorLines
{
public:
    ExpectedErrorLines() { ++Depth(); }
    ~ExpectedErrorLines() { --Depth(); }
    ExpectedErrorLines(const ExpectedErrorLines&) = delete;
    ExpectedErrorLines& operator=(const ExpectedErrorLines&) = delete;

    static bool Declared() { return Depth() > 0; }

private:
    static int& Depth()
    {
        static int depth = 0;
        return depth;
    }
};

} // namespace testsupport
