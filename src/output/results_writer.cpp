#include "results_writer.h"

#include "conversions.h"
#include "numbers/number_format.h"
#include "results_file.h"
#include "run/messages.h"
#include "windows1251.h"

#include <utility>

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

// The results file's records: each in Windows-1251 followed by CR LF, into the temporary that
// the rename at the end puts in place. After the first failure nothing more is written, and
// that failure is what gets reported.
class ResultsRecords {
public:
    ResultsRecords(AtomicFile &file, std::string path) : file_(file), path_(std::move(path)) {}
    void WriteRecord(std::string_view utf8) {
        if (failure_)
            return;
        if (auto reason = file_.Write(encoder_.Encode(utf8)))
            Fail(*reason);
        else if (auto reason = file_.Write(LineBreak))
            Fail(*reason);
    }
    // The last records reach the disk only here, so a full disk may show only now.
    std::optional<std::string> Commit() {
        if (!failure_)
            if (auto reason = file_.Commit())
                Fail(*reason);
        return failure_;
    }

private:
    void Fail(std::string_view reason) {
        failure_ = messages::ResultsFileCannotBeWritten(path_, reason);
    }

    AtomicFile &file_;
    std::string path_;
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

ResultsWritten WriteResults(CalculationState &s, AtomicFile &started,
                            const std::function<void()> &dispatchPendingEvents) {
    if (dispatchPendingEvents)
        dispatchPendingEvents();

    // Read only now: an edit let through just above counts for this run.
    ReadPrintStep(s.input, s.params);
    const int N = s.params.printStep;
    ResultsWritten written;
    written.path = ResultsFilePath(s);

    // The file the run started, unless the name was changed meanwhile: the new name is then
    // started now, and the file of the old one keeps its previous contents.
    AtomicFile renamed;
    AtomicFile *file = &started;
    if (started.target() != written.path) {
        started.Discard();
        renamed.Open(written.path); // a failure comes back from the first write
        file = &renamed;
    }
    ResultsRecords records(*file, written.path);
    TableText table;
    records.WriteRecord(s.OutText);
    table.Append(s.OutText);

    const int M = StoredSamples(s.NextIndex);
    int k = 0; // rows since the last one put into the table
    for (int i = 1; i <= M; ++i) {
        s.OutText = ResultsRow(s.Dat, i, s.decimalSeparator);
        records.WriteRecord(s.OutText);
        k = k + 1;
        if (k == N) {
            k = 0;
            if (!table.Full())
                table.Append(s.OutText);
        }
    }
    written.failure = records.Commit();
    written.tableText = table.Take();
    return written;
}

ResultsWritten WriteResults(CalculationState &s,
                            const std::function<void()> &dispatchPendingEvents) {
    AtomicFile notStarted;
    return WriteResults(s, notStarted, dispatchPendingEvents);
}
