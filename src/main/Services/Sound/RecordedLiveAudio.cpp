#include "Services/Sound/RecordedLiveAudio.h"

#include "Core/Literals.h"
#include "Platform/Folders.h"

QString liveRecordingsFolder()
{
    return makePrivateFolder(dataFolder() + u"/LiveRecordings"_s);
}
