// The end of the program when no one may be there to answer (a signal), and the question before
// the desktop session ends, which changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../fake_document_host.h"
#include "../opened_views_fixture.h"
#include "../fake_settings_store.h"
#include "app/terminate_program.h"
#include "document/expand_view.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"

namespace {

namespace fs = std::filesystem;

class EndOfProgram : public OpenedViewsTest {
protected:
  EndOfProgram() : OpenedViewsTest("tavix-end-") {}
  int doc = -1, expand = -1, other = -1;  // two documents, the first with an expand view

  void resetMoreState() override { resetUserSettings(); }
  void SetUp() override
  {
    OpenedViewsTest::SetUp();
    EndingFromOutside = false;
    const auto first = OpenFileView(file("first.c", "1\n"), 5, host);
    const auto parent = OpenFileView(file("doc.c", "int x;\nx = 1;\n"), 5, host);
    ASSERT_TRUE(first && parent);
    ReleaseView(*first, host);
    ASSERT_TRUE(openExpandView(*first, *parent, 1, "x", host));
    expand = *first;
    doc = *parent;
    const auto second = OpenFileView(file("other.c", "y\n"), 5, host);
    ASSERT_TRUE(second);
    other = *second;
    setDocumentModified(ViewSlots[doc], true);
    setDocumentModified(ViewSlots[other], true);
  }
  void TearDown() override
  {
    EndingFromOutside = false;
    OpenedViewsTest::TearDown();
  }
  std::string name(int slot) const { return std::string(ViewSlots[slot].fileName()); }
};

} // namespace

TEST_F(EndOfProgram, FromOutsideItAsksNothingClosesEveryViewAndWritesTheSettings)
{
  EndingFromOutside = true;
  host.answers = {PromptCancel, PromptCancel, PromptCancel};
  FakeSettingsStore store;
  EXPECT_TRUE(TerminateProgram(host, store, true, false));
  EXPECT_TRUE(host.prompts.empty());
  for (const int slot : {doc, expand, other})
    EXPECT_FALSE(ViewSlots[slot].inUse()) << slot;
  EXPECT_FALSE(store.writes.empty());
  EXPECT_TRUE(confirmModifiedAfterLoop(host));
  EXPECT_TRUE(host.prompts.empty());
}

TEST_F(EndOfProgram, BeforeTheSessionEndsEachModifiedDocumentIsAskedAboutOnceAndKept)
{
  struct Case {
    std::vector<int> answers;
    bool goOn;
    size_t asked;
  };
  for (const Case& c : {Case{{PromptContinue, PromptContinue}, true, 2}, Case{{PromptCancel}, false, 1},
                        Case{{PromptContinue, PromptCancel}, false, 2}}) {
    SCOPED_TRACE(c.answers.size());
    host.prompts.clear();
    host.answers = c.answers;
    EXPECT_EQ(askBeforeSessionEnds(host), c.goOn);
    const std::vector<std::string> both{name(doc), name(other)};
    // The expand view's slot comes first; its document is asked about once, by its name.
    EXPECT_EQ(host.prompts, std::vector<std::string>(both.begin(), both.begin() + static_cast<long>(c.asked)));
    // Nothing is closed or cleared: the session may yet go on.
    for (const int slot : {doc, expand, other}) {
      EXPECT_TRUE(ViewSlots[slot].inUse()) << slot;
      EXPECT_TRUE(ViewSlots[slot].has(Modified)) << slot;
    }
  }
}
