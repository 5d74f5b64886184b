// The numbers the program exists to compute, pinned bit for bit: samples of the default run in
// both coordinate systems (the first step, the steps around the supply going off at T1 = 250,
// the last) and the last stored sample of a run past the 30000 the series holds. Any change
// to the stages' order, the time's advance, the torque or the inertia term moves them.
#include "integration.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Sample {
    int index;
    double t, Uc, Y5, Me, I;
};

struct GoldenRun {
    const char *name;
    bool uv;
    const char *N;
    const char *Tmax;
    double NextIndex;
    std::array<Sample, 4> samples;
    int count; // how many of `samples` are used
};

// %.17g and hexfloat, so a failure shows the exact bits that moved.
std::string Exact(double value) {
    char text[80];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

#define EXPECT_BITS(actual, expected)                                                              \
    EXPECT_TRUE((actual) == (expected))                                                            \
        << #actual << " = " << Exact(actual) << ", golden " << Exact(expected)

constexpr std::array<GoldenRun, 4> Runs = {{
    {"defaults, А, В",
     false,
     "6",
     "400",
     383,
     {{
         {1, 0x1.0c152aaaaaaabp+0, 0x1p+0, -0x1.c8cfd3e46be29p-14, -0x1.7d4b2728ad1afp-6,
          0x1.39f142c53ff22p+1},
         {239, 0x1.f48f85aaaaae8p+7, 0x1p+0, 0x1.04b424c2bcb2fp+0, 0x1.34fcc18268b9bp-1,
          -0x1.406cd417b084ap+0},
         {240, 0x1.f6a7b0000003ep+7, 0x0p+0, 0x1.02432c0913aap+0, -0x1.174673b3aeb56p+1,
          0x1.dfa2094171564p-1},
         {382, 0x1.900795aaaaa6fp+8, 0x1p+0, 0x1.00c7982810faep+0, 0x1.b4d6a24c6141ep-2,
          0x1.461b5fdc35ebp-3},
     }},
     4},
    {"defaults, U,V",
     true,
     "6",
     "400",
     383,
     {{
         {1, 0x1.0c152aaaaaaabp+0, 0x1p+0, 0x1.ffe7b6ca2340cp-1, 0x1.8749429e08a8ap-4,
          0x1.169ebc10d883ap+1},
         {239, 0x1.f48f85aaaaae8p+7, 0x1p+0, -0x1.a0439ad65798dp-7, -0x1.9cb1d61ebd905p-3,
          0x1.dd3ee6e171198p-1},
         {240, 0x1.f6a7b0000003ep+7, 0x0p+0, 0x1.3505d9c2b41e8p-9, -0x1.72598a4252f1bp+1,
          -0x1.5dceb4b84641cp+0},
         {382, 0x1.900795aaaaa6fp+8, 0x1p+0, 0x1.77f7e7c12a622p-9, 0x1.5affec30dccf8p-3,
          0x1.ed6e019f01aap-2},
     }},
     4},
    {"31831 steps, А, В",
     false,
     "1000",
     "200",
     31832,
     {{{30000, 0x1.78fdc3fffed25p+7, 0x1p+0, 0x1.21a4b97d71f8fp-1, 0x1.01bb8d73eb709p+0,
        -0x1.27506525f6612p+2}}},
     1},
    {"31831 steps, U,V",
     true,
     "1000",
     "200",
     31832,
     {{{30000, 0x1.78fdc3fffed25p+7, 0x1p+0, 0x1.bcb68cfbdf8c7p-2, 0x1.01bb8d3c65c94p+0,
        0x1.2752c04d06528p+2}}},
     1},
}};

TEST(Golden, SamplesOfTheDefaultAndALongRunBitForBit) {
    for (const GoldenRun &run : Runs) {
        SCOPED_TRACE(run.name);
        auto s = std::make_unique<CalculationState>();
        s->input.SelectCoordinates(run.uv);
        s->input.Text2 = run.N;
        s->input.Text1[13] = run.Tmax;
        // Through the model options too: their defaults are the designed model.
        ReadParameterSet(s->input, s->params, s->NextIndex);
        ReadModelOptions(s->input, s->params);
        Integrate(*s);
        EXPECT_EQ(s->NextIndex, run.NextIndex);
        for (int k = 0; k < run.count; ++k) {
            const Sample &g = run.samples[k];
            SCOPED_TRACE(testing::Message() << "sample " << g.index);
            const ResultSeries &Dat = s->Dat;
            EXPECT_BITS(Dat.t[g.index], g.t);
            EXPECT_BITS(Dat.Uc[g.index], g.Uc);
            EXPECT_BITS(Dat.Y5[g.index], g.Y5);
            EXPECT_BITS(Dat.Me[g.index], g.Me);
            EXPECT_BITS(Dat.I[g.index], g.I);
        }
    }
}

} // namespace
