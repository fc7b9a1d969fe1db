#pragma once
// A view in slot 0 over a document of the given lines, started as opening a file starts it, with
// the locate state, the last finds, the history and the messages reset and the view layer's
// comment records and backout store linked in; the boxes navigation shows are kept as
// "text|title".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/language_tables.h"
#include "language/locate_find.h"
#include "language/locate_history.h"
#include "language/locate_string.h"
#include "language/locate_view_link.h"
#include "language/navigation_host.h"
#include "settings/user_settings.h"
#include "view/backout_store.h"
#include "view/locate_view_services.h"
#include "../fake_document_host.h"
#include "../indexed_lines.h"

class LocateTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    resetViewSlots();
    resetUserSettings();
    resetLanguageTables();
    resetIsolatedLabel();
    resetLocateString();
    resetLocateHistory();
    resetLocateFinds();
    setLocateViewLink(viewLocateLink());
    setNavigationHost(&m_boxes);
  }
  void TearDown() override
  {
    setNavigationHost(nullptr);
    setLocateViewLink({});
    releaseBackoutStore();
    resetLocateFinds();
    RecordBlock::freeChain(ViewSlots[0].firstBlock);
    EditPoolBlock::freeChain(ViewSlots[0].editPool);
    resetViewSlots();
  }

  // Lines joined with LF; the view as a file opens: at the top, the cursor in column 1.
  ViewSlot& open(const std::vector<std::string>& lines, int language = 1)
  {
    ViewSlot& slot = ViewSlots[0];
    RecordBlock::freeChain(slot.firstBlock);
    EditPoolBlock::freeChain(slot.editPool);
    clearForNewView(slot);
    slot.client = &m_buffer;
    EXPECT_TRUE(indexLines(lines, m_buffer, slot));
    slot.buffer = m_buffer.data();
    slot.fileSize = static_cast<int64_t>(m_buffer.size());
    slot.language = language;
    resetLocateFinds();
    return slot;
  }

  std::vector<std::string> infos;
  std::vector<std::string> warnings;

private:
  // Navigation's window system: keeps the boxes it is asked for in the lists above.
  class Boxes : public FakeDocumentHost {
  public:
    explicit Boxes(LocateTest& test) : m_test(test) {}
    void infoBox(const std::string& text, const std::string& title) override { m_test.infos.push_back(text + "|" + title); }
    void warningBox(const std::string& text, const std::string& title) override
    {
      m_test.warnings.push_back(text + "|" + title);
    }

  private:
    LocateTest& m_test;
  };

  Boxes m_boxes{*this};
  std::string m_buffer;
};
