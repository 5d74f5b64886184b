// Rows of a grid computed on several threads and handed over in the grid's order, whatever the
// threads did: the sweeps of a motor and of a motor group share it.
#pragma once

#include "studies/analysis_control.h"

#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

// Computes rows 0 … rows − 1 with `compute(i)` on `threads` threads and hands each to `hand` in
// order on the calling thread. Progress: rows done of `rows`. Throws AnalysisStopped when the
// control stops it (the rows handed over by then are the beginning).
template <class Row, class Compute, class Hand>
void RunOrderedRows(long rows, int threads, Compute compute, Hand hand,
                    const AnalysisControl &control) {
    tbb::task_arena arena(threads);
    // The rows are computed a block at a time and handed over in order, so the memory stays
    // small however long the sweep; a block is long enough that the threads seldom wait for
    // its slowest row.
    const long block = std::max<long>(256, 32L * arena.max_concurrency());
    std::atomic<long> done{0};
    std::mutex reporting;
    std::vector<Row> results;
    std::vector<char> finished; // per row of the block: computed
    for (long first = 0; first < rows; first += block) {
        if (control.StopRequested())
            throw AnalysisStopped();
        const long count = std::min(block, rows - first);
        results.assign(std::size_t(count), Row{});
        finished.assign(std::size_t(count), 0);
        try {
            arena.execute([&] {
                tbb::parallel_for(
                    tbb::blocked_range<long>(0, count, 1),
                    [&](const tbb::blocked_range<long> &range) {
                        for (long i = range.begin(); i != range.end(); ++i) {
                            results[std::size_t(i)] = compute(first + i);
                            finished[std::size_t(i)] = 1;
                            ++done;
                            const std::lock_guard lock(reporting);
                            control.Report({double(done.load()), double(rows), 0});
                        }
                    },
                    tbb::simple_partitioner());
            });
        } catch (const AnalysisStopped &) {
            // The rows finished before the first one that was not are handed over still.
            for (std::size_t i = 0; i < results.size() && finished[i]; ++i)
                hand(results[i]);
            throw;
        }
        for (const Row &r : results)
            hand(r);
    }
}
