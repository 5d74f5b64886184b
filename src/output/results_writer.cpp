#include "results_writer.h"

#include "conversions.h"
#include "messages.h"
#include "number_format.h"
#include "results_file.h"
#include "windows1251.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

namespace {

constexpr std::string_view LineBreak = "\r\n";

// The table window's text, grown row by row up to the box's limit, counted in characters.
class TableText {
public:
    void Append(std::string_view utf8) {
        for (std::size_t i = 0; i < utf8.size() && chars_ < TableTextLimit;) {
            std::size_t end = i + 1; // the whole character, continuation bytes included
            while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
                ++end;
            text_.append(utf8, i, end - i);
            ++chars_;
            i = end;
        }
    }
    bool Full() const { return chars_ >= TableTextLimit; }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    std::size_t chars_ = 0;
};

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// The results file: each record in Windows-1251 followed by CR LF. A record whose write fails
// is lost, the later ones are still attempted, and the first failure is what gets reported.
class ResultsFile {
public:
    explicit ResultsFile(std::string path) : path_(std::move(path)) {
        file_.reset(std::fopen(path_.c_str(), "wb"));
        if (!file_)
            Fail();
    }
    void WriteRecord(std::string_view utf8) {
        if (!file_)
            return;
        const std::string bytes = encoder_.Encode(utf8);
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size() ||
            std::fwrite(LineBreak.data(), 1, LineBreak.size(), file_.get()) != LineBreak.size())
            Fail();
    }
    // Closing flushes the last records, so a full disk may show only here.
    std::optional<std::string> Close() {
        if (file_ && std::fclose(file_.release()) != 0 && !failure_)
            Fail();
        return failure_;
    }

private:
    void Fail() {
        if (failure_)
            return;
        failure_ =
            messages::ResultsFileCannotBeWritten(path_, std::generic_category().message(errno));
    }

    std::string path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    Windows1251Encoder encoder_;
    std::optional<std::string> failure_;
};

} // namespace

std::string ResultsRow(const ResultSeries &Dat, int i, char decimalSeparator) {
    const auto f = [decimalSeparator](double value) { return Format4(value, decimalSeparator); };
    std::string row;
    row.reserve(64);
    row.append(f(Dat.t[i])).append("   ");
    row.append(f(Dat.Uc[i])).append("   ");
    row.append(f(Dat.Y5[i])).append("        ");
    row.append(f(Dat.Me[i])).append("    ");
    row.append(f(Dat.I[i])).append(" ");
    row.append(LineBreak);
    return row;
}

ResultsWritten WriteResults(CalculationState &s,
                            const std::function<void()> &dispatchPendingEvents) {
    if (dispatchPendingEvents)
        dispatchPendingEvents();

    // Read only now: an edit let through just above counts for this run.
    const int N = TryToInteger(s.input.Text3).value_or(0);
    ResultsWritten written;
    written.path = ResultsFilePath(s);

    ResultsFile file(written.path);
    TableText table;
    file.WriteRecord(s.OutText);
    table.Append(s.OutText);

    const int M = StoredSamples(s.NextIndex);
    int k = 0; // rows since the last one put into the table
    for (int i = 1; i <= M; ++i) {
        s.OutText = ResultsRow(s.Dat, i, s.decimalSeparator);
        file.WriteRecord(s.OutText);
        k = k + 1;
        if (k == N) {
            k = 0;
            if (!table.Full())
                table.Append(s.OutText);
        }
    }
    written.failure = file.Close();
    written.tableText = table.Take();
    return written;
}
