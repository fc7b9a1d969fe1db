#include "settings/tool_button.h"

// "\x1a" is the byte that code page 437 draws as a right arrow.
const ToolButtonTable ToolButtonCatalogue = {{
    {871, 269, 0, 0, "Hide records"},
    {872, 267, 0, 0, "Structure"},
    {873, 265, 0, 0, "Statement #"},
    {874, 264, 0, 0, "Cpy \x1a Clpbd"},
    {875, 262, 0, 0, "Cascade"},
    {876, 263, 0, 0, "Tile"},
    {877, 268, 0, 0, "Tab"},
    {878, 260, 0, 0, "Include"},
    {879, 266, 0, 0, "Repeat"},
    {880, 270, 0, 0, "X-reference"},
    {881, 271, 0, 0, "Comment supr."},
    {882, 273, 0, 0, "Edit line"},
    {883, 274, 0, 0, "Save file"},
    {884, 275, 0, 0, "Compile"},
    {885, 276, 0, 0, "Delete"},
    {887, 278, 0, 0, "Cut \x1a Clpbd"},
    {886, 277, 0, 0, "Paste"},
    {888, 282, 0, 0, "Backout"},
}};
