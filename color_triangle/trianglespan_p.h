// SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
// SPDX-License-Identifier: BSD-3-Clause

#ifndef QT_RAVLIN_GUI_TRIANGLESPAN_P_H
#define QT_RAVLIN_GUI_TRIANGLESPAN_P_H

// Rows of the triangle fill. A span is count opaque 0xAARRGGBB pixels, the
// first of colour (red, green, blue), each next one with the steps added to the
// previous one's channels, every channel truncated toward zero. The caller
// keeps every value within (-1, 256).
//
// The additions run one after the other in doubles, exactly as written. On
// SSE2 the truncation and packing of four pixels are done together, and rows
// are filled side by side so that their chains of additions overlap: four
// rows at a time, two of them in the two halves of one register, whose
// additions are each row's own, bit for bit.

#include <QRgb>
#include <QtGlobal>

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define QT_RAVLIN_TRIANGLESPAN_SSE2
#endif

// With GCC or Clang on x86-64, four rows also go into the four lanes of one
// AVX register where the processor has AVX, chosen as the program runs.
#if defined(QT_RAVLIN_TRIANGLESPAN_SSE2) && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define QT_RAVLIN_TRIANGLESPAN_AVX
#endif

namespace TriangleSpan {

struct Span
{
    QRgb *pixel;
    int count;
    double red, green, blue;
    double stepRed, stepGreen, stepBlue;
};

inline QRgb opaquePixel(double red, double green, double blue)
{
    return 0xff000000u | (uint(int(red)) << 16) | (uint(int(green)) << 8) | uint(int(blue));
}

#ifdef QT_RAVLIN_TRIANGLESPAN_SSE2
// Writes four pixels and moves the channels on by four steps.
inline void fillFour(
    QRgb *pixel, double &red, double &green, double &blue, double stepRed, double stepGreen, double stepBlue)
{
    const double r1 = red + stepRed, g1 = green + stepGreen, b1 = blue + stepBlue;
    const double r2 = r1 + stepRed, g2 = g1 + stepGreen, b2 = b1 + stepBlue;
    const double r3 = r2 + stepRed, g3 = g2 + stepGreen, b3 = b2 + stepBlue;
    const __m128i r = _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_set_pd(r1, red)), _mm_cvttpd_epi32(_mm_set_pd(r3, r2)));
    const __m128i g = _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_set_pd(g1, green)), _mm_cvttpd_epi32(_mm_set_pd(g3, g2)));
    const __m128i b = _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_set_pd(b1, blue)), _mm_cvttpd_epi32(_mm_set_pd(b3, b2)));
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    const __m128i packed
        = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r, 16), _mm_slli_epi32(g, 8)), _mm_or_si128(b, alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(pixel), packed);
    red = r3 + stepRed;
    green = g3 + stepGreen;
    blue = b3 + stepBlue;
}
#endif

inline void fill(Span span)
{
    QRgb *pixel = span.pixel;
    QRgb *const end = pixel + span.count;
#ifdef QT_RAVLIN_TRIANGLESPAN_SSE2
    for (; end - pixel >= 4; pixel += 4)
        fillFour(pixel, span.red, span.green, span.blue, span.stepRed, span.stepGreen, span.stepBlue);
#endif
    for (; pixel != end; ++pixel) {
        *pixel = opaquePixel(span.red, span.green, span.blue);
        span.red += span.stepRed;
        span.green += span.stepGreen;
        span.blue += span.stepBlue;
    }
}

#ifdef QT_RAVLIN_TRIANGLESPAN_SSE2
// Two rows of four pixels each, the rows' channels in the low and the high
// half of red, green and blue; moves the channels on by four steps.
inline void fillFourOfTwo(QRgb *first, QRgb *second, __m128d &red, __m128d &green, __m128d &blue, const __m128d stepRed,
    const __m128d stepGreen, const __m128d stepBlue)
{
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    // The two rows' pixels at one step, in the low two lanes.
    auto pack = [alpha](const __m128d r, const __m128d g, const __m128d b) {
        return _mm_or_si128(
            _mm_or_si128(_mm_slli_epi32(_mm_cvttpd_epi32(r), 16), _mm_slli_epi32(_mm_cvttpd_epi32(g), 8)),
            _mm_or_si128(_mm_cvttpd_epi32(b), alpha));
    };
    const __m128d r1 = _mm_add_pd(red, stepRed), g1 = _mm_add_pd(green, stepGreen), b1 = _mm_add_pd(blue, stepBlue);
    const __m128d r2 = _mm_add_pd(r1, stepRed), g2 = _mm_add_pd(g1, stepGreen), b2 = _mm_add_pd(b1, stepBlue);
    const __m128d r3 = _mm_add_pd(r2, stepRed), g3 = _mm_add_pd(g2, stepGreen), b3 = _mm_add_pd(b2, stepBlue);
    const __m128i early = _mm_unpacklo_epi32(pack(red, green, blue), pack(r1, g1, b1));
    const __m128i late = _mm_unpacklo_epi32(pack(r2, g2, b2), pack(r3, g3, b3));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(first), _mm_unpacklo_epi64(early, late));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(second), _mm_unpackhi_epi64(early, late));
    red = _mm_add_pd(r3, stepRed);
    green = _mm_add_pd(g3, stepGreen);
    blue = _mm_add_pd(b3, stepBlue);
}
#endif

// Fills two rows; each keeps its own running sums, so the pixels are exactly
// those of filling one row after the other.
inline void fillPair(Span first, Span second)
{
#ifdef QT_RAVLIN_TRIANGLESPAN_SSE2
    const int together = std::min(first.count, second.count) / 4 * 4;
    double r1 = first.red, g1 = first.green, b1 = first.blue;
    double r2 = second.red, g2 = second.green, b2 = second.blue;
    for (int i = 0; i < together; i += 4) {
        fillFour(first.pixel + i, r1, g1, b1, first.stepRed, first.stepGreen, first.stepBlue);
        fillFour(second.pixel + i, r2, g2, b2, second.stepRed, second.stepGreen, second.stepBlue);
    }
    first = { first.pixel + together, first.count - together, r1, g1, b1, first.stepRed, first.stepGreen,
        first.stepBlue };
    second = { second.pixel + together, second.count - together, r2, g2, b2, second.stepRed, second.stepGreen,
        second.stepBlue };
#endif
    fill(first);
    fill(second);
}

#ifdef QT_RAVLIN_TRIANGLESPAN_AVX
// The four rows' common length, four pixels at a time, one row in each lane
// of red, green and blue; moves the spans on past what it filled.
__attribute__((target("avx"))) inline void fillQuadCommonAvx(Span *spans)
{
    const int together
        = std::min(std::min(spans[0].count, spans[1].count), std::min(spans[2].count, spans[3].count)) / 4 * 4;
    if (together <= 0)
        return;
    __m256d red = _mm256_set_pd(spans[3].red, spans[2].red, spans[1].red, spans[0].red);
    __m256d green = _mm256_set_pd(spans[3].green, spans[2].green, spans[1].green, spans[0].green);
    __m256d blue = _mm256_set_pd(spans[3].blue, spans[2].blue, spans[1].blue, spans[0].blue);
    const __m256d stepRed = _mm256_set_pd(spans[3].stepRed, spans[2].stepRed, spans[1].stepRed, spans[0].stepRed);
    const __m256d stepGreen
        = _mm256_set_pd(spans[3].stepGreen, spans[2].stepGreen, spans[1].stepGreen, spans[0].stepGreen);
    const __m256d stepBlue = _mm256_set_pd(spans[3].stepBlue, spans[2].stepBlue, spans[1].stepBlue, spans[0].stepBlue);
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    for (int i = 0; i < together; i += 4) {
        // The four rows' pixels at each of four steps, one row a lane.
        __m128i step[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i r = _mm_slli_epi32(_mm256_cvttpd_epi32(red), 16);
            const __m128i g = _mm_slli_epi32(_mm256_cvttpd_epi32(green), 8);
            const __m128i b = _mm256_cvttpd_epi32(blue);
            step[k] = _mm_or_si128(_mm_or_si128(r, g), _mm_or_si128(b, alpha));
            red = _mm256_add_pd(red, stepRed);
            green = _mm256_add_pd(green, stepGreen);
            blue = _mm256_add_pd(blue, stepBlue);
        }
        const __m128i upperEarly = _mm_unpacklo_epi32(step[0], step[1]);
        const __m128i upperLate = _mm_unpacklo_epi32(step[2], step[3]);
        const __m128i lowerEarly = _mm_unpackhi_epi32(step[0], step[1]);
        const __m128i lowerLate = _mm_unpackhi_epi32(step[2], step[3]);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(spans[0].pixel + i), _mm_unpacklo_epi64(upperEarly, upperLate));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(spans[1].pixel + i), _mm_unpackhi_epi64(upperEarly, upperLate));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(spans[2].pixel + i), _mm_unpacklo_epi64(lowerEarly, lowerLate));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(spans[3].pixel + i), _mm_unpackhi_epi64(lowerEarly, lowerLate));
    }
    double r[4], g[4], b[4];
    _mm256_storeu_pd(r, red);
    _mm256_storeu_pd(g, green);
    _mm256_storeu_pd(b, blue);
    for (int row = 0; row < 4; ++row) {
        spans[row].red = r[row];
        spans[row].green = g[row];
        spans[row].blue = b[row];
        spans[row].pixel += together;
        spans[row].count -= together;
    }
}

inline bool haveAvx()
{
    static const bool have = __builtin_cpu_supports("avx");
    return have;
}
#endif

// Fills four rows with SSE2 alone (or none); each keeps its own running sums,
// so the pixels are exactly those of filling one row after the other.
inline void fillQuadSse2(const Span *rows)
{
    Span spans[4] = { rows[0], rows[1], rows[2], rows[3] };
#ifdef QT_RAVLIN_TRIANGLESPAN_SSE2
    const int together
        = std::min(std::min(spans[0].count, spans[1].count), std::min(spans[2].count, spans[3].count)) / 4 * 4;
    if (together > 0) {
        __m128d red[2], green[2], blue[2], stepRed[2], stepGreen[2], stepBlue[2];
        for (int pair = 0; pair < 2; ++pair) {
            const Span &low = spans[2 * pair];
            const Span &high = spans[2 * pair + 1];
            red[pair] = _mm_set_pd(high.red, low.red);
            green[pair] = _mm_set_pd(high.green, low.green);
            blue[pair] = _mm_set_pd(high.blue, low.blue);
            stepRed[pair] = _mm_set_pd(high.stepRed, low.stepRed);
            stepGreen[pair] = _mm_set_pd(high.stepGreen, low.stepGreen);
            stepBlue[pair] = _mm_set_pd(high.stepBlue, low.stepBlue);
        }
        for (int i = 0; i < together; i += 4) {
            fillFourOfTwo(spans[0].pixel + i, spans[1].pixel + i, red[0], green[0], blue[0], stepRed[0], stepGreen[0],
                stepBlue[0]);
            fillFourOfTwo(spans[2].pixel + i, spans[3].pixel + i, red[1], green[1], blue[1], stepRed[1], stepGreen[1],
                stepBlue[1]);
        }
        for (int pair = 0; pair < 2; ++pair) {
            Span &low = spans[2 * pair];
            Span &high = spans[2 * pair + 1];
            low.red = _mm_cvtsd_f64(red[pair]);
            low.green = _mm_cvtsd_f64(green[pair]);
            low.blue = _mm_cvtsd_f64(blue[pair]);
            high.red = _mm_cvtsd_f64(_mm_unpackhi_pd(red[pair], red[pair]));
            high.green = _mm_cvtsd_f64(_mm_unpackhi_pd(green[pair], green[pair]));
            high.blue = _mm_cvtsd_f64(_mm_unpackhi_pd(blue[pair], blue[pair]));
        }
        for (int row = 0; row < 4; ++row) {
            spans[row].pixel += together;
            spans[row].count -= together;
        }
    }
#endif
    fillPair(spans[0], spans[1]);
    fillPair(spans[2], spans[3]);
}

// Fills four rows, the same pixels as one row after the other.
inline void fillQuad(const Span *rows)
{
#ifdef QT_RAVLIN_TRIANGLESPAN_AVX
    if (haveAvx()) {
        Span spans[4] = { rows[0], rows[1], rows[2], rows[3] };
        fillQuadCommonAvx(spans);
        fillPair(spans[0], spans[1]);
        fillPair(spans[2], spans[3]);
        return;
    }
#endif
    fillQuadSse2(rows);
}

} // namespace TriangleSpan

#endif
