/*
 * Holds the help text as a fixed table of coloured lines, and a second table that ties button
 * pictures to places in that text. There is no code to run here: both tables are constant data,
 * and whoever shows the help reads them by index. The tables are bound together by line numbers
 * alone, so a line added or removed in the text above or among the button descriptions means
 * changing the numbers in the picture table as well. The colour of a line tells its role, such as
 * heading, entry or note, and is chosen by hand for each line.
 */
#include "tools/help_table.h"

namespace {

// Standard colour indexes of the colour table the help text is drawn in.
constexpr int32_t HelpBlue = 1;
// For the indented notes that add to what stands above them, such as index 34, which explains the
// highlighted lines named by the Ctrl+h entry, or index 40, which says what "n" stands for.
constexpr int32_t HelpDarkGreen = 12;
// For the entries themselves: a key, mouse action or option with its effect after a dash. The tool
// bar entries begin with the dash, because a picture takes the place of the name.
constexpr int32_t HelpDarkCyan = 13;
// For the headings that open a section, such as "Options :- ", and for the START command line at
// index 3.
constexpr int32_t HelpBrown = 14;

} // namespace

// The number behind each line is its index, counted from 0, and nothing checks it: after an
// insertion the numbers that follow must be renumbered by hand. HelpLineCount has to change along
// with the list. With more lines than the count the table does not compile, but with fewer it
// does, and the entries left over are merely value-initialised, without any text from here. The
// last index is 132, so the list has 133 lines. Spacer lines hold one blank instead of an empty
// string. From index 61 to 116 the spacing is fixed: two spacers come before each button
// description, which puts the descriptions three lines apart.
const std::array<HelpLine, HelpLineCount> HelpText = {{
    {ColourWhite, " "},  // 0
    {ColourBlack, "The syntax of Tavix is :- "},  // 1
    {ColourWhite, " "},  // 2
    {HelpBrown, "START TAVIX [file] [/p [profile]] "},  // 3
    {ColourWhite, " "},  // 4
    {HelpBlue, "The Command dialog provides search for string"},  // 5
    {HelpBlue, " or move to line number."},  // 6
    {ColourWhite, " "},  // 7
    {HelpBlue, "The following Function keys may be used :-"},  // 8
    {HelpDarkCyan, "F1 - Help."},  // 9
    {HelpDarkCyan, "F2 - Configure."},  // 10
    {HelpDarkCyan, "F3 - Terminate."},  // 11
    {HelpDarkCyan, "F4 - Allocate."},  // 12
    {HelpDarkCyan, "F5 - Repeat command."},  // 13
    {HelpDarkCyan, "F6 - Locate command."},  // 14
    {HelpDarkCyan, "F7 - Scroll up 1/2 a screen."},  // 15
    {HelpDarkCyan, "F8 - Scroll down 1/2 a screen."},  // 16
    {HelpDarkCyan, "F12 - Reset collapsed BEGIN/END, cursor etc.."},  // 17
    {HelpDarkCyan, "Page_Up - Scroll up 1 screen."},  // 18
    {HelpDarkCyan, "Page_Down - Scroll down 1 screen."},  // 19
    {HelpDarkCyan, "Home - Scroll to top of file."},  // 20
    {HelpDarkCyan, "End - Scroll to bottom of file."},  // 21
    {HelpDarkCyan, "Enter - Refresh window."},  // 22
    {HelpDarkCyan, "Arrow keys - Scroll one line/column."},  // 23
    {HelpDarkCyan, "Insert - Toggle Insert mode for Edit at cursor."},  // 24
    {HelpDarkCyan, "Insert+Shift - Insert records from Clipboard at cursor."},  // 25
    {HelpDarkCyan, "Insert+Ctrl - Add highlighted lines to Clipboard."},  // 26
    {HelpDarkCyan, "Delete - Remove character/Select area at cursor."},  // 27
    {HelpDarkCyan, "Delete+Shift - Cut the Select area to the Clipboard."},  // 28
    {HelpDarkCyan, "Ctrl+b - Backout deleted records."},  // 29
    {HelpDarkCyan, "Ctrl+c - Suppress/restore comments."},  // 30
    {HelpDarkCyan, "Ctrl+Shift+c - Compile file."},  // 31
    {HelpDarkCyan, "Ctrl+e - Edit current line."},  // 32
    {HelpDarkCyan, "Ctrl+h - Suppress/restore highlighted lines."},  // 33
    {HelpDarkGreen, "   Highlighted lines are created by dragging mouse button 1."},  // 34
    {HelpDarkCyan, "Ctrl+s - Record/Display programme structure."},  // 35
    {HelpDarkCyan, "Ctrl+Shift+s - Save file."},  // 36
    {HelpDarkCyan, "Ctrl+x - Display records referencing highlighted label."},  // 37
    {HelpDarkCyan, "Alt+n - Record current bookmark position."},  // 38
    {HelpDarkCyan, "Ctrl+n - Move to recorded bookmark position."},  // 39
    {HelpDarkGreen, "     n - Characters 0-9. "},  // 40
    {HelpDarkCyan, "Button 1 - Isolate label, {+Ctrl - Edit}."},  // 41
    {HelpDarkCyan, "Button 2 - Locate isolated label, {+Ctrl - non-case sensitive}."},  // 42
    {HelpDarkCyan, "Button 1 - Double click - expand label"},  // 43
    {HelpDarkGreen, "  or collapse BEGIN/END pair etc."},  // 44
    {HelpDarkGreen, "  or create the 'include' window with Option=Include."},  // 45
    {ColourWhite, " "},  // 46
    {HelpBrown, "Allocate :- "},  // 47
    {HelpDarkCyan, "Ok - Refresh Directories from drive."},  // 48
    {HelpDarkCyan, "Transfer - Pass Combo box data to Transfer_pgm."},  // 49
    {HelpDarkCyan, "Profile - Set profile name from Combo box."},  // 50
    {ColourWhite, " "},  // 51
    {HelpBrown, "Options :- "},  // 52
    {HelpDarkCyan, "Statement No. - Display statement No. in TITLE bar."},  // 53
    {HelpDarkCyan, "Tab - Expand X'09' characters to n*8."},  // 54
    {HelpDarkCyan, "Keyword - Highlight keywords."},  // 55
    {HelpDarkCyan, "Include - Search the INCLUDE paths."},  // 56
    {HelpDarkCyan, "Grid - Draw vertical grid lines on every 10th. character."},  // 57
    {HelpDarkCyan, "Tool bar - Display the Tool bar."},  // 58
    {ColourWhite, " "},  // 59
    {HelpBrown, "Tool bar :- "},  // 60
    {ColourWhite, " "},  // 61
    {ColourWhite, " "},  // 62
    {HelpDarkCyan, "- Hide/re-instate highlighted records from display."},  // 63
    {ColourWhite, " "},  // 64
    {ColourWhite, " "},  // 65
    {HelpDarkCyan, "- Display/Create structure List box."},  // 66
    {ColourWhite, " "},  // 67
    {ColourWhite, " "},  // 68
    {HelpDarkCyan, "- Toggle statement No. display."},  // 69
    {ColourWhite, " "},  // 70
    {ColourWhite, " "},  // 71
    {HelpDarkCyan, "- Copy highlighted records to Clipboard."},  // 72
    {ColourWhite, " "},  // 73
    {ColourWhite, " "},  // 74
    {HelpDarkCyan, "- Cascade Child windows."},  // 75
    {ColourWhite, " "},  // 76
    {ColourWhite, " "},  // 77
    {HelpDarkCyan, "- Tile Child windows."},  // 78
    {ColourWhite, " "},  // 79
    {ColourWhite, " "},  // 80
    {HelpDarkCyan, "- Toggle Tab expansion."},  // 81
    {ColourWhite, " "},  // 82
    {ColourWhite, " "},  // 83
    {HelpDarkCyan, "- Toggle Include option."},  // 84
    {ColourWhite, " "},  // 85
    {ColourWhite, " "},  // 86
    {HelpDarkCyan, "- Repeat last Locate command."},  // 87
    {ColourWhite, " "},  // 88
    {ColourWhite, " "},  // 89
    {HelpDarkCyan, "- Display records referencing highlighted label."},  // 90
    {ColourWhite, " "},  // 91
    {ColourWhite, " "},  // 92
    {HelpDarkCyan, "- Suppress/display comments."},  // 93
    {ColourWhite, " "},  // 94
    {ColourWhite, " "},  // 95
    {HelpDarkCyan, "- Edit line."},  // 96
    {ColourWhite, " "},  // 97
    {ColourWhite, " "},  // 98
    {HelpDarkCyan, "- Save file."},  // 99
    {ColourWhite, " "},  // 100
    {ColourWhite, " "},  // 101
    {HelpDarkCyan, "- Compile file."},  // 102
    {ColourWhite, " "},  // 103
    {ColourWhite, " "},  // 104
    {HelpDarkCyan, "- Delete records from memory."},  // 105
    {ColourWhite, " "},  // 106
    {ColourWhite, " "},  // 107
    {HelpDarkCyan, "- Overwrite current record with records from Clipboard."},  // 108
    {ColourWhite, " "},  // 109
    {ColourWhite, " "},  // 110
    {HelpDarkCyan, "- Cut highlighted records to Clipboard."},  // 111
    {ColourWhite, " "},  // 112
    {ColourWhite, " "},  // 113
    {HelpDarkCyan, "- Backout deleted records."},  // 114
    {ColourWhite, " "},  // 115
    {ColourWhite, " "},  // 116
    {HelpBrown, "Navigation keys :- "},  // 117
    {HelpDarkCyan, "F9 - Isolate the label at the cursor, as Button 1 does."},  // 118
    {HelpDarkCyan, "F11 - Open what a double click on the cursor's label opens."},  // 119
    {HelpDarkCyan, "Alt+Left - Back to where navigation came from."},  // 120
    {HelpDarkCyan, "Alt+Right - Forward again."},  // 121
    {HelpDarkGreen, "   Places: definitions, includes, structure and XREF choices,"},  // 122
    {HelpDarkGreen, "   locates and gotos, in every window."},  // 123
    {ColourWhite, " "},  // 124
    {HelpBrown, "Editing and file keys :- "},  // 125
    {HelpDarkCyan, "Ctrl+z - Undo the last change of records."},  // 126
    {HelpDarkCyan, "Ctrl+y, Ctrl+Shift+z - Redo what was undone."},  // 127
    {HelpDarkCyan, "Ctrl+v - Paste, as Insert+Shift does."},  // 128
    {HelpDarkCyan, "Ctrl+w - Close the view."},  // 129
    {HelpDarkCyan, "Shift+F4 - Recent files."},  // 130
    {HelpDarkGreen, "   A double click on a compiler message goes to its record."},  // 131
    {ColourWhite, " "},  // 132
}};

// In each pair the first number places the picture in the help text and the second is the
// picture's id. The place is one more than the index of the line that describes the button: 64
// belongs to index 63, "- Hide/re-instate highlighted records from display.", and 115 to index
// 114, "- Backout deleted records.". Places therefore rise by 3, in step with the descriptions,
// while the ids follow no order. A new button needs its three lines in HelpText, a pair here,
// later places moved by 3 and HelpPictureCount raised. Lines added after index 116 leave these
// numbers as they are.
const std::array<HelpPicture, HelpPictureCount> HelpPictures = {{
    {64, 269},  // Hide records
    {67, 267},  // Structure
    {70, 265},  // Statement #
    {73, 264},  // Cpy → Clpbd
    {76, 262},  // Cascade
    {79, 263},  // Tile
    {82, 268},  // Tab (off picture)
    {85, 260},  // Include (off picture)
    {88, 266},  // Repeat
    {91, 270},  // X-reference
    {94, 271},  // Comment supr.
    {97, 273},  // Edit line
    {100, 274},  // Save file
    {103, 275},  // Compile
    {106, 276},  // Delete
    {109, 277},  // Paste
    {112, 278},  // Cut → Clpbd
    {115, 282},  // Backout
}};
