/*
 * Registers the probe's type and names its fields and operations for the type system; the journal
 * is a function-local static, built on first use and shared by all probes.
 */
#include "tests/support/Probe.h"

namespace hb::test {

HB_REGISTER(Probe);

void Probe::Describe(TypeBuilder<Probe>& type) {
    type.Field("label", &Probe::label)
        .Field("other", &Probe::other)
        .Field("partner", &Probe::partner)
        .Field("hits", &Probe::hits)
        .Field("onHit", &Probe::onHit)
        .Operation("Hit", &Probe::Hit)
        .Operation("AddHits", &Probe::AddHits);
}

std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

}  // namespace hb::test
