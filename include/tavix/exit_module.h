/*
 * Tavix exit modules: a shared library named "libtavixe.so" that Tavix loads at start-up, from
 * the program's own directory first and then through the normal library search (LD_LIBRARY_PATH
 * and the system folders; never the current directory unless LD_LIBRARY_PATH names it).
 *
 * The view calls the module's entry "Tavix_parse_exit" for every record line it is about to draw
 * whose displayed text is not empty. A non-zero result means the module has drawn the line itself
 * (through the drawing interface it is given, since it receives no painter) and the view leaves
 * the line alone; zero lets the view draw it as usual.
 *
 * A module states the layout it was built for with TAVIX_EXIT_DEFINE_LAYOUT(), once, at file
 * scope. A module that does not, or that was built for another layout version, is not used.
 * Every structure also begins with its size and the layout version, so that an exit may check
 * what it is handed.
 *
 * Records the program passes "by value" are passed here as pointers to copies made for each
 * call: the exit may read them freely, and nothing it does to them reaches the program.
 *
 * Coordinates are pixels of the view's window, origin at its bottom left, y growing upwards.
 * Colours given to the drawing interface are RGB values 0xRRGGBB.
 *
 * Plain C: usable from C and C++.
 */
#ifndef TAVIX_EXIT_MODULE_H
#define TAVIX_EXIT_MODULE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The layout of everything below. Raised whenever a structure or the entry's arguments change. */
#define TAVIX_EXIT_LAYOUT_VERSION 1u

/* The module's file name and the names of the symbols Tavix looks up in it. */
#define TAVIX_EXIT_MODULE_NAME "libtavixe.so"
#define TAVIX_EXIT_ENTRY_NAME "Tavix_parse_exit"
#define TAVIX_EXIT_LAYOUT_NAME "Tavix_exit_layout"

#if defined(__GNUC__)
#define TAVIX_EXIT_EXPORT __attribute__((visibility("default")))
#else
#define TAVIX_EXIT_EXPORT
#endif

/* The view's font as configured (the 56-byte font attributes record, after the header). */
typedef struct TavixFontAttributes {
  uint32_t size;             /* sizeof(TavixFontAttributes) */
  uint32_t version;          /* TAVIX_EXIT_LAYOUT_VERSION */
  int16_t recordLength;      /* 56 */
  uint16_t selection;        /* 0x20 bold, 0x01 italic, 0x02 underscore */
  int32_t match;
  char faceName[32];         /* NUL-terminated */
  uint16_t registry;
  uint16_t codePage;         /* 437: one glyph per byte, through code page 437 */
  int32_t maxBaselineExt;
  int32_t averageCharWidth;
  uint16_t type;
  uint16_t fontUse;
} TavixFontAttributes;

/* What a drawing exit needs to know of the font the view draws with. */
typedef struct TavixFontMetrics {
  uint32_t size;             /* sizeof(TavixFontMetrics) */
  uint32_t version;
  char faceName[32];         /* the face the attributes name, NUL-terminated */
  int32_t height;            /* H: lines are this far apart, and a line's band is this high */
  int32_t width;             /* W: every character advances this much (the column grid) */
  int32_t ascender;          /* H - D: a line's band reaches this far above its baseline */
  int32_t descender;         /* D: a line's band reaches this far below its baseline */
  int32_t margin;            /* M: x of the first displayed character */
  int32_t maxBaselineExt;
  int32_t averageCharWidth;
  int32_t reserved;
} TavixFontMetrics;

/*
 * A copy of the view's slot, fields in the program's own order. Handles and addresses are 64-bit
 * values (opaque to the exit; the buffer may be read through (const char*)(uintptr_t)buffer,
 * fileSize bytes). Record numbers count from 1, record indexes from 0.
 */
typedef struct TavixViewSlot {
  uint32_t size;             /* sizeof(TavixViewSlot) */
  uint32_t version;
  uint64_t client;           /* the view's window */
  uint64_t frame;            /* its frame; the title is the file name */
  int32_t reserved0;
  int32_t reserved0b;
  uint64_t buffer;           /* the file's bytes as read */
  int32_t language;          /* language number; 0 = none */
  int32_t reserved0c;
  int64_t fileSize;          /* bytes in the buffer */
  int32_t topRecord;         /* record number shown in the top line */
  int32_t bottomRecord;      /* last record number the previous paint reached */
  int32_t firstColumn;       /* columns scrolled out at the left */
  int32_t recordCount;
  int32_t markRecord;        /* record number of the cursor and select start; -1 = none */
  int32_t markEndRecord;
  int32_t markColumn;
  int32_t markEndColumn;
  int32_t cursorX;
  int32_t cursorY;
  int32_t reserved1;
  int32_t hiddenFrom;        /* record indexes shown as one marker line while flags & 0x04 */
  int32_t hiddenTo;
  int32_t collapsedFrom;     /* the same for a collapsed pair while flags & 0x08 */
  int32_t collapsedTo;
  int32_t labelColumn;
  int32_t windowMenuId;
  int32_t labelRecord;       /* record index */
  int32_t bookmarks[10];     /* record numbers; 0 = not set */
  uint64_t firstBlock;       /* opaque */
  uint64_t structureList;    /* opaque */
  uint64_t editPool;         /* opaque */
  uint8_t flags;             /* 0x01 expand view, 0x02 area marked, 0x04 records hidden,
                                0x08 pair collapsed, 0x20 button down, 0x40 comments suppressed,
                                0x80 modified */
  uint8_t flags2;            /* 0x01 insert mode */
  uint8_t reserved2[2];
  uint32_t reserved3;
} TavixViewSlot;

/* A character position: x of the character's left edge and the line's baseline y. */
typedef struct TavixPoint {
  int32_t x;
  int32_t y;
} TavixPoint;

/* How an exit draws: through the view's canvas; what falls outside the part being repainted
   does not show. Valid only during the call. */
typedef struct TavixExitCanvas {
  uint32_t size;             /* sizeof(TavixExitCanvas) */
  uint32_t version;
  void* context;             /* pass it back to every function below */
  int32_t viewWidth;         /* the window's right edge (its left edge is 0) */
  int32_t viewHeight;        /* the window's top edge (its bottom edge is 0) */
  /* Draws `length` bytes (at most 256 a call) on `baseline`, character i at x + i x W, over the
     line's band [baseline - D, baseline - D + H) filled with `backgroundRgb`. */
  void (*drawText)(void* context, int32_t x, int32_t baseline, const char* text, int32_t length,
                   uint32_t rgb, uint32_t backgroundRgb);
  /* Fills [left, right) x [bottom, top). */
  void (*fillRect)(void* context, int32_t left, int32_t bottom, int32_t right, int32_t top, uint32_t rgb);
  /* The RGB of a colour index of the view's colour table (0 to 20, or -1 black, -2 white,
     -3 the view's background), so that an exit can use the colours the user configured. */
  uint32_t (*colourRgb)(void* context, int32_t index);
} TavixExitCanvas;

/*
 * The entry. Arguments in this order: the anchor (opaque), the font attributes, the font
 * metrics, the view slot, the displayed text (the record from column firstColumn + 1 on) and its
 * length (greater than 0), the full record text (tab-expanded when the Tab option is on) and its
 * length, the first and last comment column (from 1; the first is 0 when the record has no
 * comment), the record number counted from 1, the positions of the displayed characters
 * (displayedLength + 1 points: one per character and the end point), and the drawing interface.
 * Texts are counted bytes, not NUL-terminated. Nothing handed over may be kept after the call.
 */
typedef int32_t (*TavixParseExitFunction)(const void* anchor, const TavixFontAttributes* fontAttributes,
                                          const TavixFontMetrics* fontMetrics, const TavixViewSlot* viewSlot,
                                          const char* displayedText, int32_t displayedLength,
                                          const char* fullText, int32_t fullLength, int32_t firstCommentColumn,
                                          int32_t lastCommentColumn, int32_t recordNumber,
                                          const TavixPoint* positions, const TavixExitCanvas* canvas);

/* What a module defines: its entry, and (through TAVIX_EXIT_DEFINE_LAYOUT) its layout version. */
TAVIX_EXIT_EXPORT int32_t Tavix_parse_exit(const void* anchor, const TavixFontAttributes* fontAttributes,
                                           const TavixFontMetrics* fontMetrics, const TavixViewSlot* viewSlot,
                                           const char* displayedText, int32_t displayedLength,
                                           const char* fullText, int32_t fullLength, int32_t firstCommentColumn,
                                           int32_t lastCommentColumn, int32_t recordNumber,
                                           const TavixPoint* positions, const TavixExitCanvas* canvas);
TAVIX_EXIT_EXPORT extern const uint32_t Tavix_exit_layout;

#define TAVIX_EXIT_DEFINE_LAYOUT() const uint32_t Tavix_exit_layout = TAVIX_EXIT_LAYOUT_VERSION

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* TAVIX_EXIT_MODULE_H */
