#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/data/Codec.h"

#include <memory>
#include <string>

namespace hb {

class AssetDatabase;
class ReadContext;

// Reads mixer files (see AudioMixer for the format) and references to their groups and
// snapshots ("audio/GameMixer.json#SFX"), failing with the file and JSON pointer of a fault.
class AudioMixerReader {
public:
    static std::shared_ptr<AudioMixer> Read(const Json& document, ReadContext& context);

    // `kind` names what is referred to ("group", "snapshot"), for the error text.
    template <class Part>
    static std::shared_ptr<Part> ReadPart(const Json& value, ReadContext& context, const char* kind,
                                          std::shared_ptr<Part> (AudioMixer::*find)(const std::string&)) {
        std::string part;
        std::shared_ptr<AudioMixer> mixer = ReadMixerOfPart(value, context, kind, part);
        std::shared_ptr<Part> found = ((*mixer).*find)(part);
        if (!found) context.Fail(fmt::format("mixer \"{}\" has no {} \"{}\"", mixer->assetPath, kind, part));
        return found;
    }

private:
    static std::shared_ptr<AudioMixer> ReadMixerOfPart(const Json& value, ReadContext& context, const char* kind,
                                                       std::string& part);
    static std::vector<AudioMixer::GroupLayout> ReadGroups(const Json& document, ReadContext& context);
    static std::map<std::string, std::string> ReadExposed(const Json& document,
                                                          const std::vector<AudioMixer::GroupLayout>& groups,
                                                          ReadContext& context);
    static std::vector<AudioMixer::SnapshotLayout> ReadSnapshots(const Json& document,
                                                               const std::vector<AudioMixer::GroupLayout>& groups,
                                                               ReadContext& context);
};

}  // namespace hb
