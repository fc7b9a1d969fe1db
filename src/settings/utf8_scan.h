#pragma once
// Tells whether a file's bytes are UTF-8 while they are read: each part of the file is fed
// through its own scan, piece by piece, and the scans of neighbouring parts are joined in
// order, so that the whole file is looked at once, on the threads that read it.

#include <cstddef>
#include <cstdint>

class Utf8Scan {
public:
  // A scan of bytes that start a file, or (`fromMiddle`) that start anywhere in it: then up to
  // three leading continuation bytes belong to a character begun before, and are kept for the
  // scan of the bytes before them to finish.
  Utf8Scan() : Utf8Scan(false) {}
  explicit Utf8Scan(bool fromMiddle) : m_inHead(fromMiddle) {}

  // Feeds the bytes that follow those fed so far.
  void feed(const char* bytes, size_t length);
  // Feeds the bytes of the next part's scan that finish this one's last character, then takes
  // on what that scan found: afterwards this scan stands for both parts.
  void join(const Utf8Scan& next);

  // Whether the bytes fed so far are UTF-8 up to a character that may still go on.
  bool valid() const { return !m_invalid; }
  // Whether they are UTF-8 and end on a whole character.
  bool complete() const { return !m_invalid && m_need == 0; }
  // Whether a character of more than one byte was seen.
  bool multiByte() const { return m_multiByte; }

  // Whether the scan may check 32 bytes at a time where the processor can (it does unless told
  // not to); tests turn it off to check the 16-byte blocks every processor has.
  static void allowWideBlocks(bool allowed);

private:
  void feedByte(unsigned char byte);

  bool m_inHead;           // no byte but continuation bytes fed yet, and fewer than four of them
  int m_headCount = 0;     // those bytes, kept for the scan before
  unsigned char m_headBytes[3] = {};
  int m_need = 0;          // continuation bytes the current character still needs
  unsigned char m_low = 0x80, m_high = 0xBF;  // the range the next continuation byte must lie in
  bool m_invalid = false;
  bool m_multiByte = false;
};
