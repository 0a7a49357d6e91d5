// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: whatever stands at a journal's name, read as a journal. An input is a flag
// byte then the journal, whose digest is made right unless the flag's low bit is set.
#include "scores/scorejournal.h"
#include "scores/scorerecord.h"

#include <QCryptographicHash>

#include <cstdlib>

using namespace drovane;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray journal(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if ((data[0] & 1) == 0 && journal.size() > 32) {
        const QByteArray digest = QCryptographicHash::hash(journal.first(journal.size() - 32),
                                                           QCryptographicHash::Sha256);
        journal.replace(journal.size() - 32, 32, digest);
    }
    const std::optional<ScoreJournal> decoded = decodeScoreJournal(journal);
    if (decoded) {
        // One table's first slots, as many as it had; the same bytes once written again.
        check(decoded->oldSize >= 0 && decoded->oldBytes.size() == std::min(decoded->oldSize, scoreTableBytes));
        check(encodeScoreJournal(*decoded) == journal);
    }
    return 0;
}
