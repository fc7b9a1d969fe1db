#pragma once
// Expand views: a second view of a document, opened at the record where a label is defined.
// It shows its parent's buffer and record index and owns none of them.

#include <cstdint>
#include <string>
#include <string_view>

class DocumentHost;

// What follows the file part of an expand or include window's title, before the label.
constexpr std::string_view ExpandTitlePhrase = ", Expand label : ";

// The parent's title before the phrase it ends with, when it is itself an expand view's or an
// include window's (all of it otherwise), the phrase, the label: so expanding again from an
// expand view replaces the label rather than adding one.
std::string expandViewTitle(std::string_view parentTitle, std::string_view label);

// Fills the free slot `slotIndex` as an expand view of slot `parentIndex` with `topRecord` (a
// record number) in its top line, creates its frame, titles it for `label` and places it at the
// cascade position. False, with the slot left free, when the frame cannot be had.
bool openExpandView(int slotIndex, int parentIndex, int32_t topRecord, std::string_view label,
                    DocumentHost& host);
