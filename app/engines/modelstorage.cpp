/*
 * Resolves where model files live and whether one is there. Every path goes through
 * modelDirectory, which creates the per-user whisper folder on each call, so each function here
 * can throw SpeechEngineError. The selected-engine helpers read the settings again on every call.
 */
#include "modelstorage.h"

#include "engineselection.h"
#include "speechengineerror.h"

#include "preferencesstore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>
#include <system_error>

namespace sorvani::engines {

QString modelDirectory()
{
    const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (appData.isEmpty())
        throw SpeechEngineError("Unable to get application support directory");
    const QString folder = QDir(appData).filePath(QStringLiteral("whisper"));
    // create_directories reports through this error_code instead of throwing, so a failure becomes
    // a SpeechEngineError naming the folder; a folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error) {
        throw SpeechEngineError(
            QStringLiteral("Cannot create the folder %1: %2")
                .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(error.message()))
                .toStdString());
    }
    return folder;
}

QString modelFile(const SpeechEngine& engine)
{
    return QDir(modelDirectory()).filePath(engine.fileName());
}

bool isInstalled(const SpeechEngine& engine)
{
    // exists() is true for a directory too; only a file (or a link to one) is a model.
    return QFileInfo(modelFile(engine)).isFile();
}

QString selectedModelFile(const settings::PreferencesStore& preferences)
{
    return modelFile(selectedSpeechEngine(preferences));
}

bool isSelectedEngineInstalled(const settings::PreferencesStore& preferences)
{
    return isInstalled(selectedSpeechEngine(preferences));
}

} // namespace sorvani::engines
