// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/menuwindow.h"

#include "rules/gamemode.h"
#include "rules/modetext.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/navigator.h"
#include "ui/pictures.h"
#include "ui/windowrules.h"
#include "ui/wrappingbutton.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <iterator>

namespace drovane {
namespace {

constexpr Rgb background{0, 0, 64};

// Backdrop of the window, and also behind the options and the prompt, so that they sit on the same
// colour that paintEvent fills.
void paintOn(QWidget* widget, Rgb back, Rgb text)
{
    // Sets both the Window and Button roles so one helper serves labels and radio buttons. Without
    // setAutoFillBackground the Window colour would not be painted behind the widget.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, toQColor(back));
    palette.setColor(QPalette::Button, toQColor(back));
    palette.setColor(QPalette::WindowText, toQColor(text));
    palette.setColor(QPalette::ButtonText, toQColor(text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void place(QWidget* widget, const Control& control)
{
    // The name comes from the control's Latin-1 name. The rectangle is converted from twips to
    // pixels.
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(twipsToPixels(control.place));
}

}  // namespace

MenuWindow::MenuWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("menu"));
    applyWindowRules(this, twipsLengthToPixels(layout::menu::clientArea));
    setWindowTitle(QStringLiteral("menu"));

    // The options stand in one group, which the prompt names for assistive technology;
    // made first, it stays out of the tab order between the buttons and the options.
    auto* optionGroup = new QWidget(this);
    // A default QRect is null, and `|=` with a null rectangle yields the other one. So the first
    // option sets the area and later ones widen it to the union of all of them.
    QRect groupArea;
    for (const TwipsRect& option : layout::menu::modeOptions)
        groupArea |= twipsToPixels(option);
    optionGroup->setGeometry(groupArea);

    playButton_ = new WrappingButton(QStringLiteral("Jouer"), this);
    place(playButton_, layout::menu::playButton);
    scoresButton_ = new WrappingButton(QStringLiteral("Afficher les scores"), this);
    place(scoresButton_, layout::menu::scoresButton);
    for (QPushButton* button : {playButton_, scoresButton_})
        button->setFont(dialogFont());

    options_ = new QButtonGroup(this);
    options_->setExclusive(true);
    // The tab chain runs play, scores, then each option in the order allGameModes gives them.
    QWidget* previous = scoresButton_;
    setTabOrder(playButton_, scoresButton_);
    for (const GameMode& mode : allGameModes()) {
        auto* option = new QRadioButton(toQString(mode.menuCaption), optionGroup);
        option->setObjectName(toQString(mode.menuOption));
        // mode.index counts from 1 into modeOptions, so mode 1 takes modeOptions[0]. The rectangle
        // is shifted by the group's corner because the option is a child of optionGroup.
        option->setGeometry(twipsToPixels(layout::menu::modeOptions[mode.index - 1]).translated(-groupArea.topLeft()));
        option->setFont(comicFont(9.75));
        paintOn(option, background, {0, 128, 0});
        // The id in the group is mode.index. selectedMode looks options up by it, and eventFilter
        // steps it by one to find the neighbouring option.
        options_->addButton(option, mode.index);
        // Key presses on every option reach eventFilter before the option itself sees them.
        option->installEventFilter(this);
        setTabOrder(previous, option);
        previous = option;
    }
    // defaultModeIndex must be the index of some mode, or button() finds no option to check.
    options_->button(defaultModeIndex)->setChecked(true);

    auto* modePrompt = new QLabel(QStringLiteral("Choisir le mode de jeux:"), this);
    place(modePrompt, layout::menu::modePrompt);
    modePrompt->setFont(comicFont(9.75));
    modePrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paintOn(modePrompt, background, {255, 128, 0});
    modePrompt->setBuddy(optionGroup);

    auto* logo = new QLabel(this);
    place(logo, layout::menu::logo);
    logo->setPixmap(QPixmap::fromImage(logoPicture()));
    logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(playButton_, &QPushButton::clicked, this, &MenuWindow::play);
    connect(scoresButton_, &QPushButton::clicked, this, &MenuWindow::showScores);
    // Focus starts on the play button, so Enter plays at once.
    playButton_->setFocus();
}

void MenuWindow::paintEvent(QPaintEvent*)
{
    // Painted rather than set in the palette, so the buttons keep the system colours.
    QPainter(this).fillRect(rect(), toQColor(background));
}

void MenuWindow::keyPressEvent(QKeyEvent* event)
{
    if (isQuitKey(*event)) {
        Navigator::instance().endProgram();
        return;
    }
    // Enter shows the scores only when the scores button has the focus. From anywhere else it
    // plays.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == scoresButton_)
            showScores();
        else
            play();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MenuWindow::focusNextPrevChild(bool next)
{
    // The options are one stop of the tab order, entered on the selected one.
    QWidget* const stops[] = {playButton_, scoresButton_, options_->checkedButton()};
    // Stepping adds 1 for Tab and count - 1 for Backtab, which is -1 modulo count. From scores,
    // Backtab gives (1 + 2) % 3 = 0, the play button. A stop with no checked option is skipped by
    // the loop.
    const auto count = static_cast<int>(std::size(stops));
    const auto* at = std::find(std::begin(stops), std::end(stops), focusWidget());
    // A focused option that is not the checked one still counts as the options' stop, the last
    // one. Any other widget counts as the first.
    int index = at == std::end(stops) ? (isOption(focusWidget()) ? count - 1 : 0) : int(at - std::begin(stops));
    do
        index = (index + (next ? 1 : count - 1)) % count;
    while (!stops[index]);
    stops[index]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Returning true tells Qt the move is done, so it applies no focus chain of its own.
    return true;
}

bool MenuWindow::eventFilter(QObject* watched, QEvent* event)
{
    // On an option the arrows move the focus and the selection together, within the options.
    if (event->type() != QEvent::KeyPress || !isOption(watched))
        return QWidget::eventFilter(watched, event);
    // Only KeyPress events get this far, and those are QKeyEvents.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter plays, before the option sees it: some desktops (GNOME) make Enter press a focused
    // button, which on an option only selects it again.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        play();
        return true;
    }
    int step = 0;
    if (key == Qt::Key_Up || key == Qt::Key_Left)
        step = -1;
    else if (key == Qt::Key_Down || key == Qt::Key_Right)
        step = 1;
    // Any other key gets the default handling, so the option still handles it normally.
    if (step == 0)
        return QWidget::eventFilter(watched, event);
    // With Down on option 2, the target is 3. Past the first or last option, button() returns null
    // and nothing moves, yet the key is consumed, so the arrows never leave the options.
    const int index = options_->id(static_cast<QAbstractButton*>(watched)) + step;
    if (QAbstractButton* option = options_->button(index)) {
        option->setChecked(true);
        option->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    }
    return true;
}

bool MenuWindow::isOption(const QObject* object) const
{
    // qobject_cast gives null for anything that is not a button, so labels and the group widget
    // are never options.
    const auto* button = qobject_cast<const QAbstractButton*>(object);
    return button && button->group() == options_;
}

const GameMode* MenuWindow::selectedMode() const
{
    // The group is exclusive, so at most one option is checked. Null, when none is, makes play and
    // showScores do nothing.
    for (const GameMode& mode : allGameModes()) {
        if (options_->button(mode.index)->isChecked())
            return &mode;
    }
    return nullptr;
}

void MenuWindow::play()
{
    // The navigator is given the name of the selected mode's game screen.
    if (const GameMode* mode = selectedMode())
        Navigator::instance().show(toQString(mode->gameScreen));
}

void MenuWindow::showScores()
{
    // The navigator is given the name of the selected mode's score board.
    if (const GameMode* mode = selectedMode())
        Navigator::instance().show(toQString(mode->scoreBoard));
}

}  // namespace drovane
