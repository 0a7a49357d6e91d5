// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessibility.h"

#include "ui/gamescreen.h"
#include "ui/layout.h"
#include "ui/screenlabel.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QMetaObject>

#include <algorithm>

namespace drovane {
namespace {

namespace place = layout::gameScreen;

// The game screen's labels in their tab order, which is the order a reader goes through them.
constexpr const Control* labelsInTabOrder[] = {&place::scoreTitle,   &place::score,      &place::credit,
                                               &place::submitButton, &place::quitButton, &place::pauseButton};

// Decides by object name alone, against the layout's three button controls. Role, the action
// interface, action names and doAction all ask it, so a label becomes a button everywhere once its
// name is added here.
bool actsOnClick(const QObject* label)
{
    const QString name = label->objectName();
    return name == QLatin1String(place::submitButton.name) || name == QLatin1String(place::quitButton.name)
           || name == QLatin1String(place::pauseButton.name);
}

// A label of the game screen: a button when a click on it does something, else a text.
class LabelInterface : public QAccessibleObject, public QAccessibleActionInterface {
public:
    // The wrapped object must be a ScreenLabel whose parent is the GameScreen, because label() and
    // screen() cast both without checking.
    explicit LabelInterface(ScreenLabel* label) : QAccessibleObject(label) {}

    // Returns the screen's interface, which makeInterface builds as a ScreenInterface, and that
    // lists this label among its children.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(screen()); }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override
    {
        return actsOnClick(object()) ? QAccessible::Button : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? label()->caption() : QString(); }
    // Only invisibility is set, and it follows the whole screen, so every label reads as shown
    // while the screen is shown.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !screen()->isVisible();
        return state;
    }
    // The look rect is in the screen's coordinates. Only its corner is mapped to global
    // coordinates; the size stays as it is.
    QRect rect() const override
    {
        const QRect place = label()->look().rect;
        return {screen()->mapToGlobal(place.topLeft()), place.size()};
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        // "Score:" is what the number beside it is.
        if (!(match & QAccessible::Label) || object()->objectName() != QLatin1String(place::score.name))
            return {};
        ScreenLabel* title = screen()->label(QString::fromLatin1(place::scoreTitle.name));
        return {{QAccessible::queryAccessibleInterface(title), QAccessible::Label}};
    }
    // Only clickable labels expose the action interface. A text label answers nullptr for every
    // type.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && actsOnClick(object()))
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Gives one press action for a button and none for text. doAction checks both again, so a
    // press asked of a text label does nothing.
    QStringList actionNames() const override
    {
        return actsOnClick(object()) ? QStringList{pressAction()} : QStringList();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        if (name != pressAction() || !actsOnClick(object()))
            return;
        // After the caller has its answer, as a click comes: the press may open a modal box.
        // Like a click, it does nothing while a box of the game waits for an answer.
        ScreenLabel* pressed = label();
        // The label is the call's context object, so if it is destroyed before the queue runs, Qt
        // drops the call.
        QMetaObject::invokeMethod(
            pressed,
            [pressed] {
                if (!QApplication::activeModalWidget())
                    emit pressed->clicked();
            },
            Qt::QueuedConnection);
    }

private:
    ScreenLabel* label() const { return static_cast<ScreenLabel*>(object()); }
    GameScreen* screen() const { return static_cast<GameScreen*>(object()->parent()); }
};

// The game screen, with the labels it paints as its first children.
class ScreenInterface : public QAccessibleWidget {
public:
    explicit ScreenInterface(GameScreen* screen) : QAccessibleWidget(screen) {}

    // Painted labels come first, in tab order, then the widget's real children. child and
    // indexOfChild use this same split.
    int childCount() const override { return static_cast<int>(labels().size()) + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QObject*> painted = labels();
        if (index < 0)
            return nullptr;
        // With six labels found, indexes 0 to 5 are the labels and index 6 is the widget's own
        // child 0.
        if (index < painted.size())
            return QAccessible::queryAccessibleInterface(painted[index]);
        return QAccessibleWidget::child(index - static_cast<int>(painted.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QList<QObject*> painted = labels();
        const auto at = painted.indexOf(child ? child->object() : nullptr);
        if (at >= 0)
            return static_cast<int>(at);
        const int other = QAccessibleWidget::indexOfChild(child);
        // Shifted past the labels, as child expects: with six labels found, a real child at base
        // index 2 reads 8, and a child not found stays -1.
        return other < 0 ? -1 : other + static_cast<int>(painted.size());
    }

private:
    // Rebuilt on every call, skipping any control the screen has no label for, so every later
    // index moves when a label is missing.
    QList<QObject*> labels() const
    {
        const auto* screen = static_cast<const GameScreen*>(widget());
        QList<QObject*> found;
        for (const Control* control : labelsInTabOrder) {
            if (ScreenLabel* label = screen->label(QString::fromLatin1(control->name)))
                found.append(label);
        }
        return found;
    }
};

// A plain container that a label names (its buddy): a group, such as the menu's options.
bool isNamedGroup(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent)
        return false;
    // Only direct children of the same parent are searched, so a buddy label elsewhere in the
    // window does not make a group.
    const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return std::any_of(labels.cbegin(), labels.cend(),
                       [widget](const QLabel* label) { return label->buddy() == widget; });
}

// Qt asks this factory about each object, and nullptr leaves the object to Qt's own interfaces. A
// widget counts as a group only when its class name is exactly QWidget, so subclasses keep their
// own interfaces.
QAccessibleInterface* makeInterface(const QString& className, QObject* object)
{
    if (auto* label = qobject_cast<ScreenLabel*>(object))
        return new LabelInterface(label);
    if (auto* screen = qobject_cast<GameScreen*>(object))
        return new ScreenInterface(screen);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && className == QLatin1String("QWidget") && isNamedGroup(widget))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void installAccessibility()
{
    // A function-local static runs its initializer once, so repeated calls install the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCaptionChange(QObject* label)
{
    // Without active assistive technology no event is built. With it, NameChanged makes a reader
    // ask text() again for the new caption.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace drovane
