#include "translation_units.h"

namespace parlex::exchange {

IoResult ReadTranslationUnits(const std::string& path, ExchangeFormat format, TranslationUnits& out,
                              std::size_t* errorLine, const std::function<void()>& forksDone,
                              PoReading poReading) {
    if (errorLine) *errorLine = 0;
    out = TranslationUnits();
    if (format == ExchangeFormat::Xliff && forksDone) forksDone();
    IoResult read = format == ExchangeFormat::Po ? ReadPoUnits(path, out, errorLine, forksDone, poReading)
                                                 : ReadXliffUnits(path, out, errorLine);
    if (!read.ok()) out = TranslationUnits();
    return read;
}

}  // namespace parlex::exchange
