// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/submission.h"

#include "rules/gamemode.h"
#include "rules/submittedrun.h"
#include "scores/scoretablefile.h"

namespace drovane {
namespace {

// QLineEdit's own default: the nickname prompt sets no limit of its own.
constexpr int unlimitedLength = 32767;

// Picks the player's message from the insertion outcome. Rank 1 has its own wording, and any other
// placed rank fills %1, so rank 7 reads "7éme place". TooLow only breaks out of the switch, so it
// shares the final return with any outcome value the switch does not name.
QString outcomeMessage(const InsertionResult& result)
{
    using Outcome = InsertionResult::Outcome;
    switch (result.outcome) {
    case Outcome::Placed:
        if (result.rank == 1)
            return QStringLiteral("Félicitation, vous étes classé à la 1er place !!! "
                                  "pour plus de détail consultez le fichier scores jeux");
        return QStringLiteral("Bravo, vous étes classé à la %1éme place ! "
                              "pour plus de détail consultez le fichier scores jeux")
            .arg(result.rank);
    case Outcome::Duplicate:
        return QStringLiteral("c'est pas bien de vouloir remplir le tableau avec ces scores !!");
    case Outcome::TooLow:
        break;
    case Outcome::NotSaved:
        return QStringLiteral("Impossible d'enregistrer votre score : "
                              "le fichier des scores n'a pas pu être écrit.");
    }
    return QStringLiteral("Bouhhhhh ! vous ne faite même pas partie des 30 premiers. "
                          "Pour voir les scores des autres consultez le fichier scores jeux");
}

// The nickname prompt repeats until the text is non-empty, so Cancel, which gives the empty text,
// just asks again. The comment is asked once, capped at commentMaxLength, and may stay empty.
void askNicknameAndComment(SubmissionHost& host, SubmissionMemory& memory)
{
    do {
        memory.enteredNickname = host.askText(QStringLiteral("entrez votre pseudo"), unlimitedLength);
    } while (memory.enteredNickname.isEmpty());
    memory.enteredComment = host.askText(QStringLiteral("commentaire:"), commentMaxLength);
}

}  // namespace

SubmissionMemory& submissionMemory()
{
    // A function-local static is built on the first call, and every later caller gets the same
    // object, so all game screens share what was last typed.
    static SubmissionMemory memory;
    return memory;
}

void submitScore(SubmittedRun& run, SubmissionHost& host, SubmissionMemory& memory, const QString& scoreFile)
{
    run.stopTick();
    // Only a score strictly above the mode's cap is refused. A score equal to the cap goes on to
    // be entered normally.
    if (run.score() > run.mode().scoreCap) {
        host.showMessage(QStringLiteral("BUG ! spice di tricheur !!"));
        run.cheatRestart();
    }
    // Taken now: after a cheat restart the run goes on behind the boxes.
    const std::int16_t score = run.score();

    // The comparison is strict, so a tie with the entry in slot 30 gives no prompt. The memory
    // then keeps whatever was typed at an earlier submission, and enterResult is told the result
    // does not beat the last slot.
    const bool beatsLast = readScoreRecord(scoreFile, scoreTableSize).score < score;
    if (beatsLast)
        askNicknameAndComment(host, memory);

    // Boxes closed: check, write and release before telling the player anything.
    const InsertionResult result = enterResult(scoreFile, {memory.enteredNickname, score, memory.enteredComment},
                                               beatsLast);
    // enterResult has already returned at this point, so the file has been written and released
    // before any box opens.
    host.showMessage(outcomeMessage(result));
    host.showScoreBoard();
}

}  // namespace drovane
