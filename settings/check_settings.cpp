/*
 * Keeps two things in the settings store: the list of checks switched off, and an array of file
 * pairs with a glossary each. Lookups and writes of a glossary both go through ReadPairGlossaries,
 * which drops the entries it cannot use; a write then replaces the whole array. Nothing is cached,
 * so each lookup reads the store anew.
 */
#include "check_settings.h"

#include <QList>
#include <QVariant>

#include "settings_store.h"

namespace parlex {
namespace {

const QString kChecksOff = QStringLiteral("Checks/off");
const QString kGlossaries = QStringLiteral("Glossaries");
const QString kSource = QStringLiteral("source");
const QString kDestination = QStringLiteral("destination");
const QString kGlossary = QStringLiteral("glossary");

struct PairGlossary {
    QString source;
    QString destination;
    QString glossary;
};

QList<PairGlossary> ReadPairGlossaries() {
    QSettings store = OpenSettings();
    QList<PairGlossary> pairs;
    const int count = store.beginReadArray(kGlossaries);
    // The cap counts entries kept, not entries visited, so unusable ones take no place.
    for (int index = 0; index < count && pairs.size() < kGlossaryPairCount; ++index) {
        store.setArrayIndex(index);
        const QVariant source = store.value(kSource), destination = store.value(kDestination), glossary = store.value(kGlossary);
        if (source.typeId() != QMetaType::QString || destination.typeId() != QMetaType::QString ||
            glossary.typeId() != QMetaType::QString || glossary.toString().isEmpty())
            continue;
        pairs.push_back({source.toString(), destination.toString(), glossary.toString()});
    }
    store.endArray();
    return pairs;
}

}  // namespace

QStringList ReadChecksOff() {
    // QSettings can hand a list of one back as a plain string, which toStringList makes a list
    // again.
    const QVariant names = OpenSettings().value(kChecksOff);
    return names.typeId() == QMetaType::QStringList || names.typeId() == QMetaType::QString ? names.toStringList()
                                                                                             : QStringList();
}

void WriteChecksOff(const QStringList& names) { OpenSettings().setValue(kChecksOff, names); }

QString ReadPairGlossary(const QString& source, const QString& destination) {
    for (const PairGlossary& pair : ReadPairGlossaries())
        if (pair.source == source && pair.destination == destination) return pair.glossary;
    return {};
}

void WritePairGlossary(const QString& source, const QString& destination, const QString& glossary) {
    QList<PairGlossary> pairs;
    // The new pair goes first and its old entry is left out below, so with 32 others stored the
    // last one falls off. With an empty glossary only the old entry goes.
    if (!glossary.isEmpty()) pairs.push_back({source, destination, glossary});
    for (const PairGlossary& pair : ReadPairGlossaries())
        if ((pair.source != source || pair.destination != destination) && pairs.size() < kGlossaryPairCount)
            pairs.push_back(pair);
    QSettings store = OpenSettings();
    // Without this, a shorter array would leave the later entries of the old one in the store.
    store.remove(kGlossaries);
    store.beginWriteArray(kGlossaries, static_cast<int>(pairs.size()));
    for (int index = 0; index < pairs.size(); ++index) {
        store.setArrayIndex(index);
        store.setValue(kSource, pairs[index].source);
        store.setValue(kDestination, pairs[index].destination);
        store.setValue(kGlossary, pairs[index].glossary);
    }
    store.endArray();
}

}  // namespace parlex
