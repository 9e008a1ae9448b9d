#include "Platform/FontCatalog.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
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

/// What Qt asks the configuration's rules about when it makes a font engine: the face's family, its file and index,
/// and a size in pixels, each given once.
struct EngineQuestion {
    std::string family;
    std::string file;
    int index = 0;
    double pixels = 0;

    auto operator<=>(const EngineQuestion &) const = default;
};

/// The one value of `object`, if it has exactly one, of its type and bound strongly, as Qt adds them.
std::optional<FcValue> onlyValue(const FcPattern *pattern, const char *object, FcType type)
{
    FcValue value;
    FcValue another;
    FcValueBinding binding = FcValueBindingWeak;
    if (FcPatternGetWithBinding(pattern, object, 0, &value, &binding) != FcResultMatch || value.type != type
        || binding != FcValueBindingStrong || FcPatternGet(pattern, object, 1, &another) == FcResultMatch)
        return std::nullopt;
    return value;
}

std::optional<EngineQuestion> engineQuestion(const FcPattern *pattern)
{
    if (FcPatternObjectCount(pattern) != 4)
        return std::nullopt;
    const std::optional<FcValue> family = onlyValue(pattern, FC_FAMILY, FcTypeString);
    const std::optional<FcValue> file = onlyValue(pattern, FC_FILE, FcTypeString);
    const std::optional<FcValue> index = onlyValue(pattern, FC_INDEX, FcTypeInteger);
    const std::optional<FcValue> pixels = onlyValue(pattern, FC_PIXEL_SIZE, FcTypeDouble);
    if (!family || !file || !index || !pixels)
        return std::nullopt;
    return EngineQuestion{reinterpret_cast<const char *>(family->u.s), reinterpret_cast<const char *>(file->u.s),
        index->u.i, pixels->u.d};
}

FcPattern *patternOf(const EngineQuestion &question)
{
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(question.family.c_str()));
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8 *>(question.file.c_str()));
    FcPatternAddInteger(pattern, FC_INDEX, question.index);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, question.pixels);
    return pattern;
}

/// What a substitution made of a pattern: each object's values in order, with their bindings, kept for the process.
struct Substituted {
    struct Values {
        const char *object;
        std::vector<std::pair<FcValue, FcValueBinding>> values;
    };
    std::vector<Values> objects;
};

/// What `pattern` holds, if each of its values is bound weakly or strongly, as only those can be added again. Taken
/// apart once, on the catalogue's thread, since fontconfig walks a list of values to reach each one.
std::optional<Substituted> takeApart(const FcPattern *pattern)
{
    Substituted taken;
    FcPatternIter each;
    FcPatternIterStart(pattern, &each);
    // The iterator stays valid past the end: only the step says where that is.
    for (bool more = FcPatternIterIsValid(pattern, &each); more; more = FcPatternIterNext(pattern, &each)) {
        Substituted::Values &object = taken.objects.emplace_back(FcPatternIterGetObject(pattern, &each));
        const int count = FcPatternIterValueCount(pattern, &each);
        for (int id = 0; id < count; ++id) {
            FcValue value;
            FcValueBinding binding = FcValueBindingWeak;
            if (FcPatternIterGetValue(pattern, &each, id, &value, &binding) != FcResultMatch
                || (binding != FcValueBindingWeak && binding != FcValueBindingStrong))
                return std::nullopt;
            object.values.emplace_back(value, binding);
        }
    }
    // Copied, as the pattern that held them is destroyed.
    for (Substituted::Values &object : taken.objects) {
        for (auto &[value, binding] : object.values)
            value = FcValueSave(value);
    }
    return taken;
}

/// Makes `pattern`, an engine's question, hold what `substituted` holds, each value bound as it is there. Each list
/// of values is built from its end, as a value added at the front takes no walk along the list.
void replace(FcPattern *pattern, const Substituted &substituted)
{
    for (const char *object : {FC_FAMILY, FC_FILE, FC_INDEX, FC_PIXEL_SIZE})
        FcPatternDel(pattern, object);
    for (const Substituted::Values &object : substituted.objects) {
        for (auto value = object.values.rbegin(); value != object.values.rend(); ++value) {
            if (value->second == FcValueBindingWeak)
                FcPatternAddWeak(pattern, object.object, value->first, FcFalse);
            else
                FcPatternAdd(pattern, object.object, value->first, FcFalse);
        }
    }
}

using Substitute = FcBool (*)(FcConfig *, FcPattern *, FcMatchKind);

Substitute fontconfigSubstitute()
{
    static const auto substitute = reinterpret_cast<Substitute>(dlsym(RTLD_NEXT, "FcConfigSubstitute"));
    return substitute;
}

/// What the catalogue's thread works out ahead and the main thread takes, behind one lock, and how many times it was
/// taken.
class KeptAhead {
public:
    int taken()
    {
        const std::scoped_lock lock(m_lock);
        return m_taken;
    }

protected:
    std::mutex m_lock;
    int m_taken = 0;
};

/// The configuration's answers to the questions of the forecast, worked out ahead and kept for the process.
class ForecastAnswers : public KeptAhead {
public:
    void add(FcConfig *config, EngineQuestion question, Substituted substituted)
    {
        const std::scoped_lock lock(m_lock);
        if (m_config && m_config != config)
            return;
        m_config = config;
        m_answers.try_emplace(std::move(question), std::move(substituted));
    }

    /// Whether `pattern` was the question of an answer under `config`, which it now holds.
    bool answer(FcConfig *config, FcPattern *pattern)
    {
        const std::optional<EngineQuestion> question = engineQuestion(pattern);
        if (!question)
            return false;
        const std::scoped_lock lock(m_lock);
        const auto found = m_answers.find(*question);
        if (config != m_config || found == m_answers.end())
            return false;
        replace(pattern, found->second);
        ++m_taken;
        return true;
    }

private:
    FcConfig *m_config = nullptr;
    std::map<EngineQuestion, Substituted> m_answers;
};

ForecastAnswers &forecastAnswers()
{
    static auto &answers = *new ForecastAnswers;
    return answers;
}

/// The file, index and first size in pixels of a pattern, by which the matches worked out ahead are found.
std::optional<std::tuple<std::string, int, double>> faceAndSizeOf(const FcPattern *pattern)
{
    FcChar8 *file = nullptr;
    int index = 0;
    double pixels = 0;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch
        || FcPatternGetInteger(pattern, FC_INDEX, 0, &index) != FcResultMatch
        || FcPatternGetDouble(pattern, FC_PIXEL_SIZE, 0, &pixels) != FcResultMatch)
        return std::nullopt;
    return std::tuple{std::string(reinterpret_cast<const char *>(file)), index, pixels};
}

/// Whether `a` and `b` are equal as fontconfig tells patterns apart, and each object's first value is bound alike in
/// both. Fontconfig's equality leaves out the bindings, which a match weighs, a family named strongly above one added
/// weakly. Only the first values are compared so: the later ones are reached one at a time from the start of their
/// list, which for the long list of families would cost more than the match.
bool identical(const FcPattern *a, const FcPattern *b)
{
    if (!FcPatternEqual(a, b))
        return false;
    FcPatternIter each;
    FcPatternIterStart(a, &each);
    for (bool more = FcPatternIterIsValid(a, &each); more; more = FcPatternIterNext(a, &each)) {
        FcPatternIter other;
        FcValue value;
        FcValue otherValue;
        FcValueBinding binding = FcValueBindingWeak;
        FcValueBinding otherBinding = FcValueBindingWeak;
        if (!FcPatternFindIter(b, &other, FcPatternIterGetObject(a, &each))
            || FcPatternIterGetValue(a, &each, 0, &value, &binding) != FcResultMatch
            || FcPatternIterGetValue(b, &other, 0, &otherValue, &otherBinding) != FcResultMatch
            || binding != otherBinding)
            return false;
    }
    return true;
}

/// The matches of the forecast's questions, as an engine asks once the rules and the defaults are applied, worked out
/// ahead among the faces of the question's file and kept for the process.
class ForecastMatches : public KeptAhead {
public:
    /// Keeps `asked` and `matched`, which it now owns.
    void add(FcPattern *asked, FcPattern *matched, FcResult result)
    {
        const std::optional<std::tuple<std::string, int, double>> key = faceAndSizeOf(asked);
        const std::scoped_lock lock(m_lock);
        if (!key) {
            FcPatternDestroy(asked);
            FcPatternDestroy(matched);
            return;
        }
        m_matches[*key].push_back({asked, matched, result});
    }

    /// A copy of the match worked out for a pattern equal to `asked`, which the caller destroys; otherwise null. The
    /// caller has made sure that the faces matched among are those of the configuration and fonts it asks under.
    FcPattern *copyFor(const FcPattern *asked, FcResult *result)
    {
        const std::optional<std::tuple<std::string, int, double>> key = faceAndSizeOf(asked);
        if (!key)
            return nullptr;
        const std::scoped_lock lock(m_lock);
        const auto found = m_matches.find(*key);
        if (found == m_matches.end())
            return nullptr;
        for (const Match &match : found->second) {
            if (identical(match.asked, asked)) {
                if (result)
                    *result = match.result;
                ++m_taken;
                return FcPatternDuplicate(match.matched);
            }
        }
        return nullptr;
    }

private:
    struct Match {
        FcPattern *asked;
        FcPattern *matched;
        FcResult result;
    };

    std::map<std::tuple<std::string, int, double>, std::vector<Match>> m_matches;
};

ForecastMatches &forecastMatches()
{
    static auto &matches = *new ForecastMatches;
    return matches;
}

/// Works out ahead the match that an engine will ask for with `asked`, the pattern of its question once the rules
/// are applied, among the faces of the question's file, as the program's match does. Takes `asked`.
void matchAhead(FcConfig *config, FcPattern *asked)
{
    FcDefaultSubstitute(asked);
    FcFontSet *faces = facesOfNamedFile(config, asked);
    FcResult result = FcResultNoMatch;
    FcPattern *matched = faces ? FcFontSetMatch(config, &faces, 1, asked, &result) : nullptr;
    if (matched)
        forecastMatches().add(asked, matched, result);
    else
        FcPatternDestroy(asked);
}

/// The faces of `faces`' family in `slant` and of `weights`, each as Qt will name it.
std::vector<EngineQuestion> facesOf(
    FcConfig *config, const FontForecast::Faces &faces, int slant, const std::vector<int> &weights)
{
    std::vector<EngineQuestion> found;
    if (weights.empty())
        return found;
    FcObjectSet *wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, nullptr);
    FcPattern *query = FcPatternCreate();
    FcPatternAddString(query, FC_FAMILY, reinterpret_cast<const FcChar8 *>(faces.family.c_str()));
    FcPatternAddInteger(query, FC_SLANT, slant);
    FcFontSet *listed = FcFontList(config, query, wanted);
    for (const int weight : weights) {
        for (int at = 0; listed && at < listed->nfont; ++at) {
            FcChar8 *file = nullptr;
            int index = 0;
            double faceWeight = 0;
            if (FcPatternGetString(listed->fonts[at], FC_FILE, 0, &file) == FcResultMatch
                && FcPatternGetInteger(listed->fonts[at], FC_INDEX, 0, &index) == FcResultMatch
                && FcPatternGetDouble(listed->fonts[at], FC_WEIGHT, 0, &faceWeight) == FcResultMatch
                && faceWeight == FcWeightFromOpenTypeDouble(weight))
                found.push_back({faces.family, reinterpret_cast<const char *>(file), index, 0});
        }
    }
    if (listed)
        FcFontSetDestroy(listed);
    FcPatternDestroy(query);
    FcObjectSetDestroy(wanted);
    return found;
}

void answerAhead(const FontForecast &forecast, const std::stop_token &stop)
{
    FcConfig *config = FcConfigGetCurrent();
    // The upright faces first, which the first windows draw in; the italic ones, for emphasis that comes later.
    for (const bool italic : {false, true}) {
        for (const FontForecast::Faces &faces : forecast.faces) {
            if (stop.stop_requested())
                return;
            const std::vector<EngineQuestion> questions = italic
                ? facesOf(config, faces, FC_SLANT_ITALIC, faces.italicWeights)
                : facesOf(config, faces, FC_SLANT_ROMAN, faces.weights);
            for (const int pixels : faces.pixelSizes) {
                for (EngineQuestion question : questions) {
                    if (stop.stop_requested())
                        return;
                    question.pixels = pixels;
                    FcPattern *pattern = patternOf(question);
                    std::optional<Substituted> substituted;
                    if (fontconfigSubstitute()(nullptr, pattern, FcMatchPattern))
                        substituted = takeApart(pattern);
                    if (!substituted) {
                        FcPatternDestroy(pattern);
                        continue;
                    }
                    forecastAnswers().add(config, std::move(question), *std::move(substituted));
                    matchAhead(config, pattern);
                }
            }
        }
    }
}

/// The objects of each face that Qt's font database reads, when it lists all the installed faces.
constexpr std::array listedObjects{FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_FOUNDRY, FC_WEIGHT, FC_SLANT, FC_WIDTH,
    FC_SPACING, FC_FILE, FC_INDEX, FC_PIXEL_SIZE, FC_SCALABLE, FC_CHARSET, FC_LANG, FC_CAPABILITY};

/// Whether `objects` names just the objects that the list of all faces is read with, in any order: fontconfig keeps
/// a set's names in an order of its own, which the list it gives does not depend on.
bool asksForTheWholeList(const FcPattern *pattern, const FcObjectSet *objects)
{
    if (!pattern || FcPatternObjectCount(pattern) != 0 || !objects
        || objects->nobject != static_cast<int>(listedObjects.size()))
        return false;
    return std::ranges::all_of(listedObjects, [objects](const char *wanted) {
        return std::any_of(objects->objects, objects->objects + objects->nobject,
            [wanted](const char *named) { return std::strcmp(named, wanted) == 0; });
    });
}

/// The list of all faces, read once on the catalogue's thread, and the configuration and font sets it was read from.
class ListedAhead : public KeptAhead {
public:
    void keep(FcConfig *config, FcFontSet *listed)
    {
        const std::scoped_lock lock(m_lock);
        m_config = config;
        m_system = FcConfigGetFonts(config, FcSetSystem);
        FcFontSet *application = FcConfigGetFonts(config, FcSetApplication);
        m_applicationFaces = application ? application->nfont : 0;
        m_application = application;
        m_listed = listed;
    }

    /// A copy of the list, which the caller destroys, if it was read from what `config` holds now; otherwise null.
    FcFontSet *copyFor(FcConfig *config)
    {
        const std::scoped_lock lock(m_lock);
        if (!m_listed)
            return nullptr;
        FcFontSet *application = FcConfigGetFonts(config, FcSetApplication);
        if (config != m_config || FcConfigGetFonts(config, FcSetSystem) != m_system || application != m_application
            || (application ? application->nfont : 0) != m_applicationFaces)
            return nullptr;
        FcFontSet *copy = FcFontSetCreate();
        for (int at = 0; at < m_listed->nfont; ++at) {
            FcPatternReference(m_listed->fonts[at]);
            FcFontSetAdd(copy, m_listed->fonts[at]);
        }
        ++m_taken;
        return copy;
    }

private:
    FcConfig *m_config = nullptr;
    FcFontSet *m_system = nullptr;
    FcFontSet *m_application = nullptr;
    int m_applicationFaces = 0;
    FcFontSet *m_listed = nullptr;
};

ListedAhead &listedAhead()
{
    static auto &listed = *new ListedAhead;
    return listed;
}

using List = FcFontSet *(*)(FcConfig *, FcPattern *, FcObjectSet *);

List fontconfigList()
{
    static const auto list = reinterpret_cast<List>(dlsym(RTLD_NEXT, "FcFontList"));
    return list;
}

void listAhead()
{
    FcConfig *config = FcConfigGetCurrent();
    FcPattern *all = FcPatternCreate();
    FcObjectSet *objects = FcObjectSetCreate();
    for (const char *object : listedObjects)
        FcObjectSetAdd(objects, object);
    if (FcFontSet *listed = fontconfigList()(config, all, objects))
        listedAhead().keep(config, listed);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
}

} // namespace

// Qt's font database reads the list of all installed faces on the font list's thread, a few milliseconds of
// fontconfig's work that the first text to be measured would wait for. The catalogue's thread read the same list
// ahead, from the same configuration and fonts, and each such question takes a copy of it. Any other list, or one
// once the fonts have changed, is fontconfig's own.
extern "C" __attribute__((visibility("default"))) FcFontSet *FcFontList(
    FcConfig *config, FcPattern *pattern, FcObjectSet *objects)
{
    if (asksForTheWholeList(pattern, objects)) {
        if (FcFontSet *listed = listedAhead().copyFor(config ? config : FcConfigGetCurrent()))
            return listed;
    }
    return fontconfigList()(config, pattern, objects);
}

// Each new font engine, one for each face and size, has Qt ask the configuration's rules about the face's rendering
// options, and all of the system's rules are tried, a millisecond's work at start-up for a few engines. Those that
// were foreseen were asked on the catalogue's thread ahead, and take its answer, which is the one that the rules give
// again: a substitution depends on the pattern and the configuration alone. Any other is fontconfig's own.
extern "C" __attribute__((visibility("default"))) FcBool FcConfigSubstitute(
    FcConfig *config, FcPattern *pattern, FcMatchKind kind)
{
    if (kind == FcMatchPattern && pattern && forecastAnswers().answer(config ? config : FcConfigGetCurrent(), pattern))
        return FcTrue;
    return fontconfigSubstitute()(config, pattern, kind);
}

// Qt asks fontconfig for a font's rendering options each time it makes a font engine, one for each size and weight,
// by a match of the face's own file among all the installed faces. The file is what a match weighs first, so the best
// of that file's faces is the best of all, and the answer the same; matched among them alone, it costs a few faces'
// comparisons rather than a few hundred. The matches of the questions foreseen were worked out so on the catalogue's
// thread, and one asked again with an identical pattern takes a copy of that answer. Any other match, or one under
// another configuration or once the fonts have changed, is fontconfig's own.
extern "C" __attribute__((visibility("default"))) FcPattern *FcFontMatch(
    FcConfig *config, FcPattern *pattern, FcResult *result)
{
    using Match = FcPattern *(*)(FcConfig *, FcPattern *, FcResult *);
    static const auto fontconfigMatch = reinterpret_cast<Match>(dlsym(RTLD_NEXT, "FcFontMatch"));
    if (FcFontSet *faces = facesOfNamedFile(config, pattern)) {
        if (FcPattern *matched = forecastMatches().copyFor(pattern, result))
            return matched;
        return FcFontSetMatch(config, &faces, 1, pattern, result);
    }
    return fontconfigMatch(config, pattern, result);
}

std::jthread preloadFontCatalog(FontForecast forecast)
{
    return std::jthread([forecast = std::move(forecast)](const std::stop_token &stop) {
        FcInit();
        std::ignore = facesByFile();
        listAhead();
        answerAhead(forecast, stop);
    });
}

int foreseenFontAnswers()
{
    return forecastAnswers().taken();
}

int foreseenFontMatches()
{
    return forecastMatches().taken();
}

int fontListsTakenAhead()
{
    return listedAhead().taken();
}

std::jthread preloadFontList(std::function<void()> then)
{
    return std::jthread([then = std::move(then)] {
        std::ignore = QFontDatabase::families();
        if (then)
            then();
    });
}
