#include "settings/utf8_scan.h"

#include <atomic>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Machines with AVX2 check 32 bytes at a time, chosen when the program runs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAVIX_UTF8_WIDE_BLOCKS 1
#include <immintrin.h>
#endif

void Utf8Scan::feedByte(unsigned char byte)
{
  if (m_need > 0) {
    if (byte < m_low || byte > m_high) {
      m_invalid = true;
      return;
    }
    --m_need;
    m_low = 0x80;
    m_high = 0xBF;
    return;
  }
  if (byte < 0x80)
    return;
  if (m_inHead && byte <= 0xBF && m_headCount < 3) {
    m_headBytes[m_headCount++] = byte;
    return;
  }
  m_inHead = false;
  m_multiByte = true;
  if (byte >= 0xC2 && byte <= 0xDF) {
    m_need = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    m_need = 2;
    if (byte == 0xE0)
      m_low = 0xA0;
    else if (byte == 0xED)
      m_high = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    m_need = 3;
    if (byte == 0xF0)
      m_low = 0x90;
    else if (byte == 0xF4)
      m_high = 0x8F;
  } else {
    m_invalid = true;
  }
}

namespace {

#if defined(__SSE2__)

// The bytes of `now` moved `n` places on, the last `n` of `before` coming in at the front: byte j
// is the one n places before byte j of `now` in the text.
template <int n>
__m128i before(__m128i now, __m128i previous)
{
  return _mm_or_si128(_mm_slli_si128(now, n), _mm_srli_si128(previous, 16 - n));
}

// Checks sixteen bytes at a time from `i`, whole blocks only, the text before `i` ending on a
// whole character; returns where the blocks checked end, or nothing when a block is not UTF-8.
// Each byte is a continuation byte exactly when a lead byte one, two or three places before it
// asks for one, no byte is C0, C1 or past F4, and the second byte of E0, ED, F0 and F4 lies in
// its narrower range. `multiByte` is set when a byte past ASCII is seen.
std::optional<size_t> checkBlocks(const unsigned char* s, size_t i, size_t length, bool& multiByte)
{
  const __m128i zero = _mm_setzero_si128();
  // The block before, and which of its bytes lead characters of two, three and four bytes.
  __m128i previous = zero, previousOf2 = zero, previousOf3 = zero, previousOf4 = zero;
  __m128i wrong = zero;
  for (; i + 16 <= length; i += 16) {
    const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const bool ascii = _mm_movemask_epi8(now) == 0;
    if (ascii && _mm_movemask_epi8(previousOf2) == 0) {
      previous = now;
      continue;
    }
    multiByte = multiByte || !ascii;
    // Signed bytes: 80-BF are -128 to -65, C0-FF are -64 to -1.
    const __m128i high = _mm_cmplt_epi8(now, zero);
    const __m128i continuation = _mm_cmplt_epi8(now, _mm_set1_epi8(-64));
    const __m128i leadOf2 = _mm_and_si128(high, _mm_cmpgt_epi8(now, _mm_set1_epi8(-65)));  // C0-FF
    const __m128i leadOf3 = _mm_and_si128(high, _mm_cmpgt_epi8(now, _mm_set1_epi8(-33)));  // E0-FF
    const __m128i leadOf4 = _mm_and_si128(high, _mm_cmpgt_epi8(now, _mm_set1_epi8(-17)));  // F0-FF
    const __m128i wanted = _mm_or_si128(before<1>(leadOf2, previousOf2),
                                        _mm_or_si128(before<2>(leadOf3, previousOf3), before<3>(leadOf4, previousOf4)));
    wrong = _mm_or_si128(wrong, _mm_xor_si128(wanted, continuation));
    // C0 and C1 (overlong), F5 to FF (past the last character).
    wrong = _mm_or_si128(wrong, _mm_cmpeq_epi8(_mm_and_si128(now, _mm_set1_epi8(static_cast<char>(0xFE))),
                                               _mm_set1_epi8(static_cast<char>(0xC0))));
    wrong = _mm_or_si128(wrong, _mm_and_si128(high, _mm_cmpgt_epi8(now, _mm_set1_epi8(static_cast<char>(0xF4)))));
    // The second byte after E0 (overlong), ED (surrogates), F0 (overlong) and F4 (too large),
    // looked at only where a lead byte of three or four bytes stands before a byte of the block.
    const __m128i leadsOf3 = before<1>(leadOf3, previousOf3);
    if (_mm_movemask_epi8(leadsOf3) != 0) {
      const __m128i lead = before<1>(now, previous);
      const auto after = [&](unsigned char leadByte) {
        return _mm_cmpeq_epi8(lead, _mm_set1_epi8(static_cast<char>(leadByte)));
      };
      wrong = _mm_or_si128(wrong, _mm_and_si128(after(0xE0), _mm_cmplt_epi8(now, _mm_set1_epi8(static_cast<char>(0xA0)))));
      wrong = _mm_or_si128(wrong, _mm_and_si128(after(0xED), _mm_cmpgt_epi8(now, _mm_set1_epi8(static_cast<char>(0x9F)))));
      wrong = _mm_or_si128(wrong, _mm_and_si128(after(0xF0), _mm_cmplt_epi8(now, _mm_set1_epi8(static_cast<char>(0x90)))));
      wrong = _mm_or_si128(wrong, _mm_and_si128(after(0xF4), _mm_cmpgt_epi8(now, _mm_set1_epi8(static_cast<char>(0x8F)))));
    }
    previous = now;
    previousOf2 = leadOf2;
    previousOf3 = leadOf3;
    previousOf4 = leadOf4;
  }
  if (_mm_movemask_epi8(wrong) != 0)
    return std::nullopt;
  return i;
}

#endif

#if defined(TAVIX_UTF8_WIDE_BLOCKS)

// The same check as checkBlocks, 32 bytes at a time.
template <int n>
__attribute__((target("avx2"))) inline __m256i before32(__m256i now, __m256i previous)
{
  return _mm256_alignr_epi8(now, _mm256_permute2x128_si256(previous, now, 0x21), 16 - n);
}

__attribute__((target("avx2"))) inline __m256i secondByteWrong(__m256i lead, __m256i now, char leadByte, char bound,
                                                               bool below)
{
  const __m256i bounds = _mm256_set1_epi8(bound);
  return _mm256_and_si256(_mm256_cmpeq_epi8(lead, _mm256_set1_epi8(leadByte)),
                          below ? _mm256_cmpgt_epi8(bounds, now) : _mm256_cmpgt_epi8(now, bounds));
}

__attribute__((target("avx2"))) std::optional<size_t> checkWideBlocks(const unsigned char* s, size_t i, size_t length,
                                                                     bool& multiByte)
{
  const __m256i zero = _mm256_setzero_si256();
  __m256i previous = zero, previousOf2 = zero, previousOf3 = zero, previousOf4 = zero;
  __m256i wrong = zero;
  for (; i + 32 <= length; i += 32) {
    const __m256i now = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const bool ascii = _mm256_movemask_epi8(now) == 0;
    if (ascii && _mm256_movemask_epi8(previousOf2) == 0) {
      previous = now;
      continue;
    }
    multiByte = multiByte || !ascii;
    const __m256i high = _mm256_cmpgt_epi8(zero, now);
    const __m256i continuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), now);
    const __m256i leadOf2 = _mm256_and_si256(high, _mm256_cmpgt_epi8(now, _mm256_set1_epi8(-65)));
    const __m256i leadOf3 = _mm256_and_si256(high, _mm256_cmpgt_epi8(now, _mm256_set1_epi8(-33)));
    const __m256i leadOf4 = _mm256_and_si256(high, _mm256_cmpgt_epi8(now, _mm256_set1_epi8(-17)));
    const __m256i wanted =
        _mm256_or_si256(before32<1>(leadOf2, previousOf2),
                        _mm256_or_si256(before32<2>(leadOf3, previousOf3), before32<3>(leadOf4, previousOf4)));
    wrong = _mm256_or_si256(wrong, _mm256_xor_si256(wanted, continuation));
    wrong = _mm256_or_si256(wrong, _mm256_cmpeq_epi8(_mm256_and_si256(now, _mm256_set1_epi8(static_cast<char>(0xFE))),
                                                     _mm256_set1_epi8(static_cast<char>(0xC0))));
    wrong = _mm256_or_si256(wrong, _mm256_and_si256(high, _mm256_cmpgt_epi8(now, _mm256_set1_epi8(static_cast<char>(0xF4)))));
    if (_mm256_movemask_epi8(before32<1>(leadOf3, previousOf3)) != 0) {
      const __m256i lead = before32<1>(now, previous);
      wrong = _mm256_or_si256(wrong, secondByteWrong(lead, now, static_cast<char>(0xE0), static_cast<char>(0xA0), true));
      wrong = _mm256_or_si256(wrong, secondByteWrong(lead, now, static_cast<char>(0xED), static_cast<char>(0x9F), false));
      wrong = _mm256_or_si256(wrong, secondByteWrong(lead, now, static_cast<char>(0xF0), static_cast<char>(0x90), true));
      wrong = _mm256_or_si256(wrong, secondByteWrong(lead, now, static_cast<char>(0xF4), static_cast<char>(0x8F), false));
    }
    previous = now;
    previousOf2 = leadOf2;
    previousOf3 = leadOf3;
    previousOf4 = leadOf4;
  }
  if (_mm256_movemask_epi8(wrong) != 0)
    return std::nullopt;
  return i;
}

#endif

// Whether blocks of 32 bytes are checked where the processor can; tests turn it off to check
// the blocks of 16 too. Loading threads read it.
std::atomic<bool> wideBlocksAllowed{true};

#if defined(__SSE2__)
std::optional<size_t> checkAllBlocks(const unsigned char* s, size_t i, size_t length, bool& multiByte)
{
#if defined(TAVIX_UTF8_WIDE_BLOCKS)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide && wideBlocksAllowed.load(std::memory_order_relaxed))
    return checkWideBlocks(s, i, length, multiByte);
#endif
  return checkBlocks(s, i, length, multiByte);
}
#endif

} // namespace

void Utf8Scan::allowWideBlocks(bool allowed)
{
  wideBlocksAllowed = allowed;
}

void Utf8Scan::feed(const char* bytes, size_t length)
{
  const auto* s = reinterpret_cast<const unsigned char*>(bytes);
  size_t i = 0;
  // A character begun in the bytes fed before, or the leading bytes of a part, byte by byte.
  while (i < length && !m_invalid && (m_need > 0 || m_inHead)) {
    if (s[i] < 0x80 && m_need == 0)
      m_inHead = false;
    feedByte(s[i++]);
  }
#if defined(__SSE2__)
  // Whole blocks at once; a character the last block leaves unfinished is taken again, from its
  // lead byte, by the byte-wise check below, which carries it over to the next bytes.
  if (i < length && !m_invalid) {
    const size_t from = i;
    const std::optional<size_t> checked = checkAllBlocks(s, i, length, m_multiByte);
    if (!checked) {
      m_invalid = true;
      return;
    }
    i = *checked;
    // Up to three continuation bytes, then the lead byte of the last character.
    size_t lead = i;
    while (lead > from && lead + 3 > i && (s[lead - 1] & 0xC0) == 0x80)
      --lead;
    if (lead > from && s[lead - 1] >= 0xC0)
      i = lead - 1;
  }
#endif
  while (i < length && !m_invalid) {
    // Runs of plain ASCII, the bulk of any source file, go sixteen bytes at a time.
    uint64_t a, b;
    while (i + 16 <= length) {
      std::memcpy(&a, s + i, sizeof a);
      std::memcpy(&b, s + i + 8, sizeof b);
      if (((a | b) & 0x8080808080808080ull) != 0)
        break;
      i += 16;
    }
    if (i >= length)
      break;
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // A whole character in these bytes is checked here at once; one cut by their end goes
    // through feedByte, which carries it over to the next bytes.
    size_t need;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      need = 2;
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      need = 3;
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      m_invalid = true;
      return;
    }
    m_multiByte = true;
    if (i + need >= length) {
      while (i < length && !m_invalid)
        feedByte(s[i++]);
      return;
    }
    bool good = s[i + 1] >= low && s[i + 1] <= high;
    for (size_t k = 2; k <= need; ++k)
      good = good && (s[i + k] & 0xC0) == 0x80;
    if (!good) {
      m_invalid = true;
      return;
    }
    i += need + 1;
  }
}

void Utf8Scan::join(const Utf8Scan& next)
{
  for (int k = 0; k < next.m_headCount && !m_invalid; ++k) {
    if (m_need == 0)
      m_invalid = true;  // a continuation byte with no character to continue
    else
      feedByte(next.m_headBytes[k]);
  }
  if (next.m_inHead)
    return;  // the next part held nothing but those bytes: the character may go on after it
  if (m_need > 0)
    m_invalid = true;  // the character ends before it is whole
  m_invalid = m_invalid || next.m_invalid;
  m_multiByte = m_multiByte || next.m_multiByte;
  m_need = next.m_need;
  m_low = next.m_low;
  m_high = next.m_high;
}
