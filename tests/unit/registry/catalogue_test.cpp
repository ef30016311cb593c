// Every box name of the catalogue against the published table: its value, the
// class that create makes for it, and the value that object answers.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <typeinfo>

#include "stderr_capture.h"
#include "registry/External.h"
#include "registry/MaxMspExternal.h"
#include "registry/MaxMspExternalDocumentation.h"

namespace {

using namespace Lumo;

// One row of the expected table, one per box name. An alias gets a row of its own that repeats the
// value and class of its plain name, so the 149 rows carry 144 different values. For example,
// lumo.edc and lumo.edc.embedded both expect 34 and External::Edc.
struct ExpectedName {
    const char *name;
    // Kept as a plain number instead of an enumerator of MaxMspExternal::Type. A shifted
    // enumerator then shows up as a mismatch, where a row written with the enumerator would shift
    // along with it.
    int value;
    // A pointer because std::type_info cannot be copied. The objects that typeid refers to live
    // until the program ends, so the static table may hold their addresses. Null is used for the
    // values 43 and 75.
    const std::type_info *documentation; // null: the value has no class
};

// Written out from the published table, independently of the catalogue.
const ExpectedName expectedNames[] = {
    {"lumo.abs2rel", 0, &typeid(External::Abs2Rel)},
    {"lumo.airabsorption", 1, &typeid(External::AirAbsorption)},
    {"lumo.air~", 2, &typeid(External::AirTilda)},
    {"lumo.align~", 3, &typeid(External::AlignTilda)},
    {"lumo.allpass~", 4, &typeid(External::AllpassTilda)},
    {"lumo.barycenter", 5, &typeid(External::Barycenter)},
    {"lumo.cascade~", 6, &typeid(External::CascadeTilda)},
    {"lumo.cascadeconverter", 7, &typeid(External::CascadeConverter)},
    {"lumo.cascaderesampler", 8, &typeid(External::CascadeResampler)},
    {"lumo.comb~", 9, &typeid(External::CombTilda)},
    {"lumo.compressor~", 10, &typeid(External::CompressorTilda)},
    {"lumo.conv~", 11, &typeid(External::ConvTilda)},
    {"lumo.converter", 12, &typeid(External::Converter)},
    {"lumo.converter~", 13, &typeid(External::ConverterTilda)},
    {"lumo.converb~", 14, &typeid(External::ConverbTilda)},
    {"lumo.change", 15, &typeid(External::Change)},
    {"lumo.clip~", 16, &typeid(External::ClipTilda)},
    {"lumo.cluster~", 17, &typeid(External::ClusterTilda)},
    {"lumo.colormap", 18, &typeid(External::Colormap)},
    {"lumo.cpu", 19, &typeid(External::Cpu)},
    {"lumo.cross3~", 20, &typeid(External::Cross3Tilda)},
    {"lumo.dcfilter~", 21, &typeid(External::DcFilterTilda)},
    {"lumo.decoder~", 22, &typeid(External::DecoderTilda)},
    {"lumo.delay~", 23, &typeid(External::DelayTilda)},
    {"lumo.xdelay~", 24, &typeid(External::XDelayTilda)},
    {"lumo.delaycalibration~", 25, &typeid(External::DelayCalibrationTilda)},
    {"lumo.delgen", 26, &typeid(External::Delgen)},
    {"lumo.delta~", 27, &typeid(External::DeltaTilda)},
    {"lumo.deltaclip~", 28, &typeid(External::DeltaClipTilda)},
    {"lumo.diagmatrix~", 29, &typeid(External::DiagMatrixTilda)},
    {"lumo.distance", 30, &typeid(External::Distance)},
    {"lumo.doppler~", 31, &typeid(External::DopplerTilda)},
    {"lumo.drywet~", 32, &typeid(External::DryWetTilda)},
    {"lumo.early~", 33, &typeid(External::EarlyTilda)},
    {"lumo.edc", 34, &typeid(External::Edc)},
    {"lumo.edc.embedded", 34, &typeid(External::Edc)},
    {"lumo.eigenencode~", 35, &typeid(External::EigenEncodeTilda)},
    {"lumo.eq~", 36, &typeid(External::EqTilda)},
    {"lumo.eq~.control", 37, &typeid(External::EqTildaControl)},
    {"lumo.eq~.control.embedded", 37, &typeid(External::EqTildaControl)},
    {"lumo.equalizer", 38, &typeid(External::Equalizer)},
    {"lumo.fileinfo", 39, &typeid(External::FileInfo)},
    {"lumo.fixnan", 40, &typeid(External::FixNaN)},
    {"lumo.fixnan~", 41, &typeid(External::FixNaNTilda)},
    {"lumo.frequencyresponse", 42, &typeid(External::FrequencyResponse)},
    {"lumo.frequencyresponse.embedded", 43, nullptr},
    {"lumo.fton", 44, &typeid(External::FtoN)},
    {"lumo.ntof", 45, &typeid(External::NtoF)},
    {"lumo.gaincalibration~", 46, &typeid(External::GainCalibrationTilda)},
    {"lumo.graphiceq~", 47, &typeid(External::GraphicEqTilda)},
    {"lumo.graphiceq~.control", 48, &typeid(External::GraphicEqTildaControl)},
    {"lumo.group", 49, &typeid(External::Group)},
    {"lumo.hlshelf~", 50, &typeid(External::HLShelfTilda)},
    {"lumo.hlshelf~.control", 51, &typeid(External::HLShelfTildaControl)},
    {"lumo.hlshelf~.control.embedded", 51, &typeid(External::HLShelfTildaControl)},
    {"lumo.hlshelf2cascade", 52, &typeid(External::HLShelf2Cascade)},
    {"lumo.hoa~", 53, &typeid(External::HoaTilda)},
    {"lumo.hoaconverter~", 54, &typeid(External::HoaConverterTilda)},
    {"lumo.hoatransform", 55, &typeid(External::HoaTransform)},
    {"lumo.hoatransform~", 56, &typeid(External::HoaTransformTilda)},
    {"lumo.hoasorting~", 57, &typeid(External::HoaSortingTilda)},
    {"lumo.hostinfos", 58, &typeid(External::HostInfos)},
    {"lumo.hybrid~", 59, &typeid(External::HybridTilda)},
    {"lumo.hrtf.infos", 60, &typeid(External::HrtfInfos)},
    {"lumo.index~", 61, &typeid(External::IndexTilda)},
    {"vortaverb~", 62, &typeid(External::VortaverbTilda)},
    {"vortaverb~.control", 63, &typeid(External::VortaverbTildaControl)},
    {"lumo.ir.infos", 64, &typeid(External::IrInfos)},
    {"lumo.isnan~", 65, &typeid(External::IsNaNTilda)},
    {"lumo.knn", 66, &typeid(External::Knn)},
    {"lumo.leslie~", 67, &typeid(External::LeslieTilda)},
    {"lumo.limiter~", 68, &typeid(External::LimiterTilda)},
    {"lumo.matrix~", 69, &typeid(External::MatrixTilda)},
    {"lumo.matrix~.control", 70, &typeid(External::MatrixTildaControl)},
    {"lumo.matrix~.control.embedded", 70, &typeid(External::MatrixTildaControl)},
    {"lumo.matrixctrl", 71, &typeid(External::MatrixCtrl)},
    {"lumo.meter~", 72, &typeid(External::MeterTilda)},
    {"lumo.minmax~", 73, &typeid(External::MinMaxTilda)},
    {"lumo.mixingtime", 74, &typeid(External::MixingTime)},
    {"lumo.mixingtime.embedded", 75, nullptr},
    {"lumo.ms2string", 76, &typeid(External::Ms2String)},
    {"lumo.multiverb~", 77, &typeid(External::MultiverbTilda)},
    {"lumo.nfchoaadapter~", 78, &typeid(External::NfcHoaAdapterTilda)},
    {"lumo.noisegate~", 79, &typeid(External::NoiseGateTilda)},
    {"lumo.oper", 80, &typeid(External::Oper)},
    {"lumo.oper_", 81, &typeid(External::OperHigh2Low)},
    {"lumo.oscroute", 82, &typeid(External::OscRoute)},
    {"lumo.pan", 83, &typeid(External::Pan)},
    {"lumo.pan~", 84, &typeid(External::PanTilda)},
    {"lumo.pansig~", 85, &typeid(External::PanSigTilda)},
    {"lumo.patcher.infos", 86, &typeid(External::PatcherInfos)},
    {"lumo.peek", 87, &typeid(External::PeekTilda)},
    {"lumo.ping", 88, &typeid(External::Ping)},
    {"lumo.pingpong~", 89, &typeid(External::PingPongTilda)},
    {"lumo.poke~", 90, &typeid(External::PokeTilda)},
    {"lumo.print", 91, &typeid(External::Print)},
    {"lumo.ramp~", 92, &typeid(External::RampTilda)},
    {"lumo.kelp", 93, &typeid(External::Kelp)},
    {"lumo.receive~", 94, &typeid(External::ReceiveTilda)},
    {"lumo.rel2abs", 95, &typeid(External::Rel2Abs)},
    {"lumo.rename", 96, &typeid(External::Rename)},
    {"lumo.reverb~", 97, &typeid(External::ReverbTilda)},
    {"lumo.rms~", 98, &typeid(External::RmsTilda)},
    {"lumo.rotate", 99, &typeid(External::Rotate)},
    {"lumo.rtconv~", 100, &typeid(External::RtconvTilda)},
    {"lumo.shoebox", 101, &typeid(External::Shoebox)},
    {"lumo.shuffle~", 102, &typeid(External::ShuffleTilda)},
    {"lumo.sfinfo", 103, &typeid(External::Sfinfo)},
    {"lumo.sfplay~", 104, &typeid(External::SfplayTilda)},
    {"lumo.sfrecord~", 105, &typeid(External::SfrecordTilda)},
    {"lumo.sh", 106, &typeid(External::Sh)},
    {"lumo.shell", 107, &typeid(External::Shell)},
    {"lumo.slide~", 108, &typeid(External::SlideTilda)},
    {"lumo.smk~", 109, &typeid(External::SmkTilda)},
    {"lumo.smpte~", 110, &typeid(External::SmpteTilda)},
    {"lumo.snapshot~", 111, &typeid(External::SnapshotTilda)},
    {"lumo.softclipping~", 112, &typeid(External::SoftClippingTilda)},
    {"lumo.source~", 113, &typeid(External::SourceTilda)},
    {"lumo.lumo~", 114, &typeid(External::LumoTilda)},
    {"lumo.lumo_~", 115, &typeid(External::LowLevelLumoTilda)},
    {"lumo.ruvedifplayer~", 116, &typeid(External::RuveDifPlayerTilda)},
    {"lumo.spectroscope~", 117, &typeid(External::SpectroscopeTilda)},
    {"lumo.speedlim", 118, &typeid(External::Speedlim)},
    {"lumo.send~", 119, &typeid(External::SendTilda)},
    {"lumo.sig~", 120, &typeid(External::SigTilda)},
    {"lumo.sweep~", 121, &typeid(External::SweepTilda)},
    {"lumo.tapout~", 122, &typeid(External::TapoutTilda)},
    {"lumo.tapoutsig~", 123, &typeid(External::TapoutSigTilda)},
    {"lumo.xtapout~", 124, &typeid(External::XTapoutTilda)},
    {"lumo.tanh~", 125, &typeid(External::TanhTilda)},
    {"lumo.thirdoctave~", 126, &typeid(External::ThirdOctaveTilda)},
    {"lumo.times~", 127, &typeid(External::TimesTilda)},
    {"lumo.transform", 128, &typeid(External::Transform)},
    {"lumo.translate", 129, &typeid(External::Translate)},
    {"lumo.transpan~", 130, &typeid(External::TranspanTilda)},
    {"lumo.transpan.downmixer~", 131, &typeid(External::TranspanDownmixerTilda)},
    {"lumo.transpan.enlarger~", 132, &typeid(External::TranspanEnlargerTilda)},
    {"lumo.version", 133, &typeid(External::Version)},
    {"lumo.velocity", 134, &typeid(External::Velocity)},
    {"lumo.viewer", 135, &typeid(External::Viewer)},
    {"lumo.viewer.embedded", 136, &typeid(External::ViewerEmbedded)},
    {"lumo.viewer2wfs", 137, &typeid(External::Viewer2wfs)},
    {"lumo.virtualspeakers~", 138, &typeid(External::VirtualSpeakersTilda)},
    {"lumo.waveform", 139, &typeid(External::Waveform)},
    {"lumo.waveform.embedded", 139, &typeid(External::Waveform)},
    {"lumo.yin~", 140, &typeid(External::YinTilda)},
    {"lumo.zlpeaks", 141, &typeid(External::Zlpeaks)},
    {"lumo.zlsmooth", 142, &typeid(External::Zlsmooth)},
    {"lumo.zpplot", 143, &typeid(External::Zpplot)},
};

// Takes each row through both halves of the registry: GetExternal turns the name into a value,
// then create turns that same value into a documentation object. The object is built from the
// looked-up value and not from the expected one, so a wrong lookup also shows in the class check.
// The size checks after the loop close the gap that the rows leave open, namely names or values
// that the table does not list.
TEST(Catalogue, EveryBoxNameGivesItsValueAndItsDocumentationClass) {
    // Collects the expected values with duplicates folded together, so the five alias rows add
    // nothing to its size.
    std::set<int> values;
    for (const ExpectedName &expected : expectedNames) {
        // Adds the box name to failures reported inside this iteration, as the rows share the same
        // check lines.
        SCOPED_TRACE(expected.name);
        // Starts at 0, which is also the right value for lumo.abs2rel and what GetExternal answers
        // for a name it does not know. For that row the value alone cannot tell a hit from a miss,
        // and the silent console decides it.
        MaxMspExternal::Type type{};
        // StderrOf hands back the captured text and drops the result of the action, so the lambda
        // stores the looked-up value through its reference capture.
        const std::string console =
            StderrOf([&] { type = MaxMspExternal::GetExternal(expected.name); });
        // Compares the enumeration with an int through its implicit conversion, so the table needs
        // no casts.
        EXPECT_EQ(type, expected.value);
        // An unknown name prints a line to standard error, so empty output proves that the name
        // was really found.
        EXPECT_EQ(console, "") << "a known name is looked up silently";
        // Must stay ahead of the continue below. Otherwise 43 and 75, which have no class, would
        // be left out and the set would end with 142 values instead of 144.
        values.insert(expected.value);

        // The caller owns the object that create makes. The unique_ptr deletes it on each way out
        // of the iteration, including the continue and the early return of a failed ASSERT.
        const std::unique_ptr<MaxMspExternalDocumentation> documentation(
            MaxMspExternalDocumentation::create(type));
        // For 43 and 75 the null answer is the expected result, and there is no object left to
        // examine.
        if (expected.documentation == nullptr) {
            EXPECT_EQ(documentation, nullptr);
            continue;
        }
        // An ASSERT because the lines below dereference the pointer. A failure here leaves the
        // whole test, so the later rows and the closing counts are not checked in that run.
        ASSERT_NE(documentation, nullptr);
        // Asks the object for its own value, which catches a class that create picks correctly but
        // that reports the number of another box.
        EXPECT_EQ(documentation->GetType(), expected.value);
        // typeid gives the dynamic class only for an expression of polymorphic type, not for the
        // smart pointer. Naming the object through a base reference also keeps the operand free of
        // a function call.
        const MaxMspExternalDocumentation &object = *documentation;
        // Compares the type_info objects and not their addresses, since the language does not
        // promise one address per type.
        EXPECT_EQ(typeid(object), *expected.documentation);
        // Requires some text without fixing its wording. The see-also list is left out here
        // because an empty one is legitimate, as for lumo.shell.
        EXPECT_FALSE(documentation->GetClassDigest().IsEmpty());
        EXPECT_FALSE(documentation->GetClassDescription().IsEmpty());
    }
    // This check and the next two work together: 144 different integers with smallest 0 and
    // largest 143 must be exactly 0 to 143. A row dropped from the table or a mistyped number
    // breaks at least one of them, unless an alias row still supplies the value.
    EXPECT_EQ(values.size(), 144u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 143);
    // All names found and the map no larger: it holds exactly these names.
    EXPECT_EQ(MaxMspExternal::externalMap.size(), std::size(expectedNames));
}

// Checks that an alias is documented exactly like its plain name, through the operations that take
// a name. The value test above already shows that both names reach the same number.
TEST(Catalogue, BothNamesOfASharedValueGiveTheSameTexts) {
    // The five pairs whose rows above share a value. Names such as lumo.viewer.embedded, which has
    // its own value 136, or lumo.mixingtime.embedded, which has no class, do not belong here.
    const char *const pairs[][2] = {
        {"lumo.edc", "lumo.edc.embedded"},
        {"lumo.eq~.control", "lumo.eq~.control.embedded"},
        {"lumo.hlshelf~.control", "lumo.hlshelf~.control.embedded"},
        {"lumo.matrix~.control", "lumo.matrix~.control.embedded"},
        {"lumo.waveform", "lumo.waveform.embedded"},
    };
    for (const auto &pair : pairs) {
        // The plain name is enough to identify the pair in a failure.
        SCOPED_TRACE(pair[0]);
        const vortadsp::String plain(pair[0]);
        const vortadsp::String alias(pair[1]);
        // Unknown names answer empty texts, so without this check two failed lookups would compare
        // equal and pass.
        EXPECT_FALSE(MaxMspExternalDocumentation::GetClassDigestAsString(plain).IsEmpty());
        EXPECT_EQ(MaxMspExternalDocumentation::GetClassDigestAsString(alias).Str(),
                  MaxMspExternalDocumentation::GetClassDigestAsString(plain).Str());
        // Equal lists mean that an alias can name itself: lumo.edc.embedded answers the list of
        // lumo.edc, which begins with lumo.edc.embedded.
        EXPECT_EQ(MaxMspExternalDocumentation::GetClassSeeAlsoAsString(alias).Str(),
                  MaxMspExternalDocumentation::GetClassSeeAlsoAsString(plain).Str());
        // The comparison goes through Str() on both sides, as for the two texts above, so a
        // failure can print both descriptions.
        EXPECT_EQ(MaxMspExternalDocumentation::GetClassDescriptionAsString(alias).Str(),
                  MaxMspExternalDocumentation::GetClassDescriptionAsString(plain).Str());
    }
}

} // namespace
