// Editing keys and the line ends a save writes: a line cut at the record length is saved joined
// only while its rest still follows it, an edited record keeps its own line end, and only the
// lines that an edit splits off take the file's usual one.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "document/save_file.h"
#include "saved_view_fixture.h"
#include "view/view_keys.h"

namespace {

namespace fs = std::filesystem;

// One key at a place: the cursor there, or an area marked from it to (endRecord, endColumn).
struct Step {
  char key;  // 'X' types X, 'D' Delete, 'E' Enter, 'P' pastes "Z", 'B' backs out (Ctrl+b)
  int record, column;
  int endRecord = 0, endColumn = 0;
};

// A file, the keys pressed in its view, and the bytes its save writes.
struct Case {
  const char* name;
  std::string file;
  std::vector<Step> steps;
  std::string expected;
};

class LineEndEditTest : public SavedViewTest {
protected:
  LineEndEditTest() : SavedViewTest("tavix-line-end-") {}

  void press(ViewSlot& slot, const Step& step)
  {
    slot.markRecord = step.record;
    slot.markColumn = step.column;
    slot.markEndRecord = step.endRecord > 0 ? step.endRecord : step.record;
    slot.markEndColumn = step.endRecord > 0 ? step.endColumn : step.column;
    slot.set(AreaMarked, step.endRecord > 0);
    slot.bottomRecord = slot.recordCount;
    switch (step.key) {
    case 'D': virtualKey(slot, ViewKey::Delete, {}, host); break;
    case 'E': virtualKey(slot, ViewKey::Enter, {}, host); break;
    case 'P':
      host.clipboard = "Z";
      virtualKey(slot, ViewKey::Insert, {true, false, false}, host);
      break;
    case 'B': characterKey(slot, 'b', {false, true, false}, host); break;
    default: characterKey(slot, static_cast<uint8_t>(step.key), {}, host); break;
    }
  }

  // Every key of a case must mark the document modified.
  void run(const std::vector<Case>& cases)
  {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ViewSlot& slot = openBytes(c.file);
      for (const Step& step : c.steps) {
        slot.set(Modified, false);
        press(slot, step);
        EXPECT_TRUE(slot.has(Modified)) << step.key << " at " << step.record << ":" << step.column;
      }
      EXPECT_EQ(saved(slot), c.expected);
    }
  }

};

const std::string Long(300, 'x');
const std::string Piece(256, 'x');

TEST_F(LineEndEditTest, ALongLineIsSavedJoinedOnlyWhileItsRestFollowsIt)
{
  const std::string file = Long + "\nnext\nthird\n";
  const std::string sixHundred = std::string(600, 'y') + "\nz\n";  // pieces of 256, 256, 88
  const std::vector<Case> cases = {
      {"Delete past the end of the first piece joins its rest back", file, {{'D', 1, 257}}, file},
      {"an area from column 10 to the end of the rest", file, {{'D', 1, 10, 2, 44}},
       "xxxxxxxxx\nnext\nthird\n"},
      {"an area from column 10 to the start of the rest's next record", file, {{'D', 1, 10, 3, 0}},
       "xxxxxxxxx\nnext\nthird\n"},
      {"the rest taken out as a whole record", file, {{'D', 2, 0, 3, 0}}, Piece + "\nnext\nthird\n"},
      {"the middle piece taken out: the line is not joined across it", sixHundred, {{'D', 2, 0, 3, 0}},
       std::string(256, 'y') + "\n" + std::string(88, 'y') + "\nz\n"},
      {"characters deleted from the first piece keep it one line", file, {{'D', 1, 5, 1, 10}},
       std::string(294, 'x') + "\nnext\nthird\n"},
      {"Delete at the end of the rest joins the next line on, as the user asked", file, {{'D', 2, 45}},
       Long + "next\nthird\n"},
      {"a line joined onto the first piece of a long one goes on into its rest", "a\n" + sixHundred,
       {{'D', 1, 2}}, "a" + sixHundred},
      {"typing in the rest keeps it one line", file, {{'X', 2, 1}}, Piece + "X" + std::string(44, 'x') + "\nnext\nthird\n"},
      {"an area deleted and backed out gives the line back", file, {{'D', 1, 10, 2, 44}, {'B', 1, 1}},
       Long + "\nxxxxxxxxx\nnext\nthird\n"},
  };
  run(cases);
}

TEST_F(LineEndEditTest, AnEditedRecordKeepsItsOwnLineEnd)
{
  // CR LF, a lone CR, CR LF, and a last line with no line end.
  const std::string file = "a\r\nb\rc\r\nd";
  const std::vector<Case> cases = {
      {"typing and deleting on the lone CR record", file, {{'X', 2, 1}, {'D', 2, 1}}, file},
      {"typing and deleting on the last line", file, {{'X', 4, 1}, {'D', 4, 1}}, file},
      {"a paste keeps the record's CR", file, {{'P', 2, 1}}, "a\r\nZb\rc\r\nd"},
      {"Enter: the line split off takes CR LF, the rest keeps the CR", file, {{'E', 2, 1}},
       "a\r\n\r\nb\rc\r\nd"},
      {"Enter at the end of the last line", file, {{'E', 4, 2}}, "a\r\nb\rc\r\nd\r\n"},
      {"a join takes the line end of the record joined on", file, {{'D', 2, 2}}, "a\r\nbc\r\nd"},
      {"a join with the last line leaves no line end", file, {{'D', 3, 2}}, "a\r\nb\rcd"},
      {"an area to the last line ends as the last line did", file, {{'D', 1, 1, 4, 1}}, ""},
      {"in an LF file the lone CR stays too", "a\nb\rc\n", {{'X', 2, 1}, {'D', 2, 1}}, "a\nb\rc\n"},
  };
  run(cases);
}

} // namespace
