#include "engine/data/Template.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/ObjectReader.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/WiringCheck.h"

namespace hb {

HB_REGISTER(Template);

namespace {

std::shared_ptr<Asset> LoadTemplate(const Json& document, ReadContext& context, AssetDatabase&) {
    for (const auto& [key, value] : document.items()) {
        if (key == "type" || key == "object") continue;
        ReadContext::Scope scope(context, key);
        context.Fail(fmt::format("unknown field \"{}\" of a template", key));
    }
    if (!document.contains("object")) context.Fail("expected an \"object\"");
    auto asset = std::make_shared<Template>();
    {
        ReadContext::Scope scope(context, "object");
        ObjectReader(asset->prototype(), context).Read(document["object"], nullptr);
    }
    context.ResolveReferences(asset->prototype());
    // Copies made at run time are not checked again: what the template itself must wire is
    // reported once, here, against the template's file.
    WiringCheck wiring(context.File(), WiringCheck::Subject::Template);
    wiring.CheckHierarchy(asset->root());
    wiring.LogProblems();
    return asset;
}

[[maybe_unused]] const bool templateLoaderRegistered = [] {
    AssetDatabase::RegisterJsonLoader("Template", LoadTemplate);
    return true;
}();

}  // namespace

}  // namespace hb
