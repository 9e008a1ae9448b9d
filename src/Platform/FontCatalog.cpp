#include "Platform/FontCatalog.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>

namespace {

/// The installed faces of each font file, in the order of the configuration's font sets.
struct FacesByFile {
    FcConfig *config = nullptr;
    FcFontSet *system = nullptr;
    FcFontSet *application = nullptr;
    int applicationFaces = 0;
    std::unordered_map<std::string, FcFontSet *> faces;
};

void add(FacesByFile &index, FcFontSet *set)
{
    for (int at = 0; set && at < set->nfont; ++at) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(set->fonts[at], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcFontSet *&faces = index.faces[reinterpret_cast<const char *>(file)];
        if (!faces)
            faces = FcFontSetCreate();
        FcPatternReference(set->fonts[at]);
        FcFontSetAdd(faces, set->fonts[at]);
    }
}

/// Made once, on the catalogue's thread or by the first match, and kept for the process: a few hundred small sets.
/// Only a match asks for it when it is not made yet, and fontconfig has read its configuration by then.
const FacesByFile &facesByFile()
{
    static FacesByFile index;
    static std::once_flag made;
    std::call_once(made, [] {
        index.config = FcConfigGetCurrent();
        index.system = FcConfigGetFonts(index.config, FcSetSystem);
        index.application = FcConfigGetFonts(index.config, FcSetApplication);
        index.applicationFaces = index.application ? index.application->nfont : 0;
        add(index, index.system);
        add(index, index.application);
    });
    return index;
}

/// The faces of the one file that `pattern` names, while the configuration is the one indexed; otherwise null.
FcFontSet *facesOfNamedFile(FcConfig *config, FcPattern *pattern)
{
    FcChar8 *file = nullptr;
    FcChar8 *another = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch
        || FcPatternGetString(pattern, FC_FILE, 1, &another) == FcResultMatch)
        return nullptr;
    const FacesByFile &index = facesByFile();
    if (!config)
        config = FcConfigGetCurrent();
    FcFontSet *application = FcConfigGetFonts(config, FcSetApplication);
    if (config != index.config || FcConfigGetFonts(config, FcSetSystem) != index.system
        || application != index.application || (application ? application->nfont : 0) != index.applicationFaces)
        return nullptr;
    const auto found = index.faces.find(reinterpret_cast<const char *>(file));
    return found == index.faces.end() ? nullptr : found->second;
}

} // namespace

// Qt asks fontconfig for a font's rendering options each time it makes a font engine, one for each size and weight,
// by a match of the face's own file among all the installed faces. The file is what a match weighs first, so the best
// of that file's faces is the best of all, and the answer the same; matched among them alone, it costs a few faces'
// comparisons rather than a few hundred. Any other match, or one under another configuration, is fontconfig's own.
extern "C" __attribute__((visibility("default"))) FcPattern *FcFontMatch(
    FcConfig *config, FcPattern *pattern, FcResult *result)
{
    using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);
    static const auto fontconfigMatch = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    if (FcFontSet *faces = facesOfNamedFile(config, pattern))
        return FcFontSetMatch(config, &faces, 1, pattern, result);
    return fontconfigMatch(config, pattern, result);
}

std::jthread preloadFontCatalog()
{
    return std::jthread([] {
        FcInit();
        std::ignore = facesByFile();
    });
}

std::jthread preloadFontList(std::function<void()> then)
{
    return std::jthread([then = std::move(then)] {
        std::ignore = QFontDatabase::families();
        if (then)
            then();
    });
}
