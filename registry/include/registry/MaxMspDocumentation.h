#pragma once

#include <map>

#include "vortadsp/String.h"

namespace Lumo {

/// Reference texts of the messages and attributes that many externals share,
/// in the markup of the reference pages ("<br/>", "<m>...</m>").
class MaxMspDocumentation {
public:
    static const vortadsp::String LoudspeakersMessageDescription;
    static const vortadsp::String SpeakersMessageDescription;
    static const vortadsp::String LoudspeakerMessageDescription;
    static const vortadsp::String SpeakerMessageDescription;
    static const vortadsp::String SourceMessageDescription;
    static const vortadsp::String ListenerMessageDescription;
    static const vortadsp::String OpenMessageDescription;
    static const vortadsp::String WCloseMessageDescription;
    static const vortadsp::String InfoMessageDescription;
    static const vortadsp::String ClearMessageDescription;
    /// Ends with one blank after "below 6.", and so do the descriptions built on it.
    static const vortadsp::String NumInternalsAttributeDescription;
    static const vortadsp::String NumChannelsAttributeDescription;
    static const vortadsp::String OutputFormatAttributeDescription;
    static const vortadsp::String PanTypeAttributeDescription;
    static const vortadsp::String SourcespositionsAttributeDescription;
    static const vortadsp::String SpeakerspositionsAttributeDescription;
    static const vortadsp::String InterpolationtimeAttributeDescription;
    static const vortadsp::String SourcePresenceAttributeDescription;
    static const vortadsp::String SourceBrillanceAttributeDescription;
    static const vortadsp::String SourceWarmthAttributeDescription;
    static const vortadsp::String RoomPresenceAttributeDescription;
    static const vortadsp::String RunningReverberanceAttributeDescription;
    static const vortadsp::String EnvelopmentAttributeDescription;
    static const vortadsp::String LateReverberanceAttributeDescription;
    static const vortadsp::String LivenessAttributeDescription;
    static const vortadsp::String HeavinessAttributeDescription;
    static const vortadsp::String WindowTileAttributeDescription;

    /// Text key -> text. Nothing fills it yet: it stays empty.
    static std::map<vortadsp::String, vortadsp::String> messageMap;
};

} // namespace Lumo
