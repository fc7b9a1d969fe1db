/*
 * Checks both ends of a host transfer: the typed text becomes a program name and an argument list,
 * and the way the program ended becomes the text and title of a message box. The outcome depends
 * on whether the program started, its error number or exit code, whether it crashed, and its last
 * output. The program name comes from the global language profile, so the request test resets that
 * profile before and after its work.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "language/language_profile.h"
#include "tools/transfer_outcome.h"
#include "tools/transfer_request.h"

namespace {

// Codes are padded with zeros to five digits but not cut, so 3 shows as 00003 and 123456 keeps all
// six. A crash changes Terminate to 00002 and outweighs an exit code of 0.
TEST(TransferOutcome, EachWayTheProgramEndsHasItsBox)
{
  const struct {
    bool started;
    int errorNumber, exitCode;
    bool crashed;
    bool succeeded;
    const char* text;
    const char* title;
  } cases[] = {
      {false, ENOENT, 0, false, false, "Transfer programme failed, \n DosExecPgm rc=00002 ! \n ", "Transfer error !"},
      {false, EACCES, 0, false, false, "Transfer programme failed, \n DosExecPgm rc=00013 ! \n ", "Transfer error !"},
      {true, 0, 3, false, false, "Transfer programme failed ! \n Terminate=00000  Result=00003.", "Transfer error !"},
      {true, 0, 255, false, false, "Transfer programme failed ! \n Terminate=00000  Result=00255.", "Transfer error !"},
      {true, 0, 123456, false, false, "Transfer programme failed ! \n Terminate=00000  Result=123456.",
       "Transfer error !"},
      // Ended by a signal: a failure even when nothing else says so.
      {true, 0, 11, true, false, "Transfer programme failed ! \n Terminate=00002  Result=00011.", "Transfer error !"},
      {true, 0, 0, true, false, "Transfer programme failed ! \n Terminate=00002  Result=00000.", "Transfer error !"},
      {true, 0, 0, false, true, "Host transfer successful !", "Transfer Ok !"},
  };
  for (const auto& c : cases) {
    const TransferOutcome outcome = transferOutcome(c.started, c.errorNumber, c.exitCode, c.crashed);
    EXPECT_EQ(outcome.succeeded, c.succeeded) << c.text;
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(outcome.title, c.title);
  }
}

// A failed run shows under its codes what the program wrote last; a success or a program that
// never started has nothing to add.
TEST(TransferOutcome, AFailureShowsWhatTheProgramWroteLast)
{
  // A blank line parts the codes from the output. Line ends at the end of the output are dropped,
  // so "fetching\nstopped\n\n" keeps only its inner one, and empty output adds no blank line
  // either.
  const struct {
    bool started;
    int errorNumber, exitCode;
    bool crashed;
    const char* lastLines;
    const char* text;
  } cases[] = {
      {true, 0, 1, false, "host not found\n",
       "Transfer programme failed ! \n Terminate=00000  Result=00001.\n\nhost not found"},
      {true, 0, 15, true, "fetching\nstopped\n\n",
       "Transfer programme failed ! \n Terminate=00002  Result=00015.\n\nfetching\nstopped"},
      {true, 0, 1, false, "", "Transfer programme failed ! \n Terminate=00000  Result=00001."},
      {true, 0, 0, false, "done\n", "Host transfer successful !"},
      {false, ENOENT, 0, false, "", "Transfer programme failed, \n DosExecPgm rc=00002 ! \n "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(transferOutcome(c.started, c.errorNumber, c.exitCode, c.crashed, c.lastLines).text, c.text);
}

TEST(TransferRequest, TheTypedTextInWordsGoesToTheTransferProgramInForce)
{
  resetLanguageProfile();
  EXPECT_FALSE(transferRequest(""));
  // Two blanks in a row make no empty argument, and the quotes keep "my temp.txt" together but are
  // not passed on. Shell signs mean nothing here: "$(rm);x" arrives as one plain word.
  std::optional<TransferRequest> request = transferRequest("H:TAVIX TXT  A \"my temp.txt\" $(rm);x");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->program, "HOSTXFR");
  EXPECT_EQ(request->arguments, (std::vector<std::string>{"H:TAVIX", "TXT", "A", "my temp.txt", "$(rm);x"}));

  const std::string profile = "Transfer_pgm=\"XFER\"\n";
  readLanguageProfile(profile.data(), profile.size());
  request = transferRequest("one");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->program, "XFER");
  EXPECT_EQ(request->arguments, (std::vector<std::string>{"one"}));
  // Without this the profile's XFER would stay in force for later tests in the same process.
  resetLanguageProfile();
}

} // namespace
