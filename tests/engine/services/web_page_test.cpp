/*
 * Checks that opening a web page starts an outside program with the URL as its one argument, and
 * that a refused URL or an absent program gives a false result and a logged error. The fixture
 * swaps the program for a shell script that leaves its arguments in a temporary directory; a test
 * calls Open, then reads them back through Recorded. The opener is static state, so the fixture
 * sets it on construction and puts it back on destruction.
 */
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/web_page.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace
{

using engine::WebPage;

/// Puts a recorder in the opener's place that writes each argument it got on its own line.
class WebPageOpening : public ::testing::Test
{
protected:
    WebPageOpening()
    {
        recorder = dir / "opener";
        output = dir / "arguments";
        // The stream is a temporary that closes at the semicolon, so the script is whole before it
        // can run. The script writes under a .tmp name and then renames, so once the output path
        // exists its content is complete and Recorded can't read half a file.
        std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << output
                                << ".tmp\" && mv \"" << output << ".tmp\" \"" << output << "\"\n";
        std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
        WebPage::SetOpener(recorder);
    }
    ~WebPageOpening() override { WebPage::SetOpener("xdg-open"); }

    /// The arguments the recorder got, once it has run (it runs on its own, so wait for its file).
    std::vector<std::string> Recorded() const
    {
        // Gives up after 500 waits of 10 ms, about 5 s; the file then fails to open and the result
        // is an empty vector.
        for (int attempt = 0; attempt < 500 && !std::filesystem::exists(output); ++attempt)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> lines;
        std::ifstream in(output);
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

    testsupport::LogCapture log;
    testsupport::TempDir dir;
    std::string recorder;
    std::string output;
};

TEST_F(WebPageOpening, PassesTheAddressAsOneArgumentThatNoShellReads)
{
    const std::string url = "https://tetherfall.example/privacy?x=$(touch${IFS}pwned);echo`id`&y='q'";
    ASSERT_TRUE(WebPage::Open(url));
    EXPECT_EQ(Recorded(), std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(WebPageOpening, RefusesEverythingButHttpAndHttpsAddresses)
{
    for (const char* url :
         {"ftp://tetherfall.example/", "file:///etc/passwd", "javascript:alert(1)", "https://", "http:///path",
          "--help", "https://a b.example", "https://tetherfall.example/\n", "", "tetherfall.example"})
    {
        // Cleared for each URL, so the count of one below belongs to this URL alone.
        log.Clear();
        EXPECT_FALSE(WebPage::Open(url)) << url;
        EXPECT_EQ(log.Errors().size(), 1u) << url;
    }
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(WebPage::IsOpenableUrl("HTTP://Tetherfall.example"));
}

TEST_F(WebPageOpening, AMissingOpenerIsALoggedErrorNotACrash)
{
    WebPage::SetOpener("tetherfall-no-such-opener");
    EXPECT_FALSE(WebPage::Open("https://tetherfall.example/"));
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Web page not opened: tetherfall-no-such-opener is not installed"});
}

} // namespace
