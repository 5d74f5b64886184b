#include "windows1251.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

iconv_t AsIconv(void *converter) {
    return static_cast<iconv_t>(converter);
}

// The length of the UTF-8 sequence a byte starts.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    return 1;
}

// The bytes of the character at the front, so an unmappable character turns into one "?";
// a broken sequence ends at the first byte that does not continue it.
std::size_t CharacterLength(const char *text, std::size_t left) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[0]));
    std::size_t n = 1;
    while (n < length && n < left && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

Windows1251Encoder::Windows1251Encoder() : converter_(iconv_open("CP1251", "UTF-8")) {
    if (converter_ == reinterpret_cast<void *>(-1))
        throw std::runtime_error("iconv: CP1251 is not available");
}

Windows1251Encoder::~Windows1251Encoder() {
    iconv_close(AsIconv(converter_));
}

std::string Windows1251Encoder::Encode(std::string_view utf8) {
    // The rows of a results file are plain ASCII: they need no conversion.
    if (IsAscii(utf8))
        return std::string(utf8);

    iconv(AsIconv(converter_), nullptr, nullptr, nullptr, nullptr);
    std::string out(utf8.size(), '\0'); // never more bytes than the UTF-8 text
    char *in = const_cast<char *>(utf8.data());
    std::size_t inLeft = utf8.size();
    char *outPos = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(AsIconv(converter_), &in, &inLeft, &outPos, &outLeft) != std::size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break; // E2BIG cannot happen: one output byte per character at most
        // A character the code page lacks, or a broken sequence: one "?" in its place.
        const std::size_t skip = CharacterLength(in, inLeft);
        in += skip;
        inLeft -= skip;
        *outPos++ = '?';
        --outLeft;
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string ToWindows1251(std::string_view utf8) {
    return Windows1251Encoder().Encode(utf8);
}
