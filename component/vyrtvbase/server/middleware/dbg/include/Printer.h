#pragma once
// Turns the reply of a module command into text lines: the print format
// describes one record and is applied again while the reply holds data.
#include <binder/Parcel.h>

#include <string>
#include <vector>

class Printer {
public:
    // `reply` stays owned by the caller, positioned after the status word.
    explicit Printer(const android::Parcel& reply);

    // 0, or -1 for a null or empty format, no tags, or an unknown letter
    // (the records completed before it are kept).
    int fmt(const char* format, const std::vector<std::string>& tags);
    int flush();
    const std::vector<std::string>& lines() const { return mContent; }

private:
    // Appends the text of one item; false for an unknown letter.
    bool item(char letter, const std::string& tag, int record, std::string& line);

    const android::Parcel& mData;
    std::vector<std::string> mContent;
};
