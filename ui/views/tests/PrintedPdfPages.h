#pragma once
// A printed PDF file read back page by page, each word with its box in points from the sheet's
// top-left corner (pdftotext -bbox): what the print tests measure a job's pages by.

#include <array>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace printed_pdf {

struct Word {
    double xMin, yMin, xMax, yMax;
    std::string text;
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<Word> words;
};

inline std::string OutputOf(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        pclose(pipe);
    }
    return output;
}

inline std::vector<PdfPage> ReadPages(const std::string& file)
{
    const std::string xml = OutputOf("pdftotext -bbox '" + file + "' -");
    static const std::regex kPage(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex kWord(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    std::istringstream lines(xml);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, kPage))
            pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
        else if (std::regex_search(line, match, kWord) && !pages.empty())
            pages.back().words.push_back({std::stod(match[1]), std::stod(match[2]), std::stod(match[3]),
                                          std::stod(match[4]), match[5]});
    }
    return pages;
}

} // namespace printed_pdf
