#include "Core/Json.h"
#include "Domain/CareerMemory.h"
#include "Domain/Job.h"
#include "Domain/MemoryAccess.h"
#include "Domain/RealtimeSubtitle.h"
#include "Domain/StoryImport.h"

#include <cstdlib>

namespace {

/// Whatever decodes must come back the same from its own encoding.
template <class Record> void decodeAs(QByteArrayView bytes)
{
    const auto record = json::tryDecode<Record>(bytes);
    if (record && json::decode<Record>(json::encode(*record)) != *record)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    decodeAs<QList<Job>>(bytes);
    decodeAs<JobScores>(bytes);
    decodeAs<CareerMemory>(bytes);
    decodeAs<MemoryConnector>(bytes);
    decodeAs<StoryDraft>(bytes);
    decodeAs<StoryPage>(bytes);
    try {
        RealtimeFrames::decode(bytes);
    } catch (const Failure &) {
        // Refusing the message is the right answer to most inputs.
    }
    return 0;
}
