// The results file is read by tools that expect one byte per character in the Cyrillic
// Windows code page, whatever the user's own encoding is.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text into Windows-1251 bytes. A character the code page cannot hold (and a
// byte that is not valid UTF-8) becomes "?", so a stray symbol typed into a field never
// costs the rest of the record.
class Windows1251Encoder {
public:
    Windows1251Encoder();
    ~Windows1251Encoder();
    Windows1251Encoder(const Windows1251Encoder &) = delete;
    Windows1251Encoder &operator=(const Windows1251Encoder &) = delete;

    std::string Encode(std::string_view utf8);

private:
    void *converter_; // an iconv_t, kept open for the many rows of one file
};

std::string ToWindows1251(std::string_view utf8);
