#pragma once

// The text of a PDF file as pdftotext reads it, its layout kept; empty when
// the file or pdftotext is missing.

#include <array>
#include <cstdio>
#include <memory>
#include <string>

inline std::string pdfText(const std::string& path)
{
    const std::string command = "pdftotext -layout '" + path + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string text;
    if (!pipe)
        return text;
    std::array<char, 4096> buffer {};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        text.append(buffer.data(), n);
    return text;
}
