/*
 * Builds the message shown when the mouse's nodes cannot be opened. It starts with a sentence for
 * the case device::judgeAccess finds. Then come the commands, each on its own line behind two
 * blanks, so that MessageDialog shows it unbroken. The sentences come from the caller's text
 * function by key, with the node names and the installed rule filled in. systemAccessFacts gathers
 * the facts for the rule names and folders this build was configured with.
 */
#include "app/PermissionAdvice.h"

#include <QStringList>

namespace kqm::app {

namespace {
const QString kIndent = QStringLiteral("  ");
const QString kRuleName = QStringLiteral(KQM_UDEV_RULES_NAME);
}  // namespace

QString permissionAdvice(const device::AccessFacts& facts, const std::vector<std::string>& nodes,
                         const std::function<QString(const char*)>& text) {
    QStringList nodeList;
    for (const auto& node : nodes) nodeList << QString::fromStdString(node);
    // For nodes /dev/hidraw3 and /dev/hidraw4 the sentence names "/dev/hidraw3, /dev/hidraw4"; the
    // setfacl command below joins them with blanks instead, as separate arguments.
    const QString named = nodeList.join(QStringLiteral(", "));
    // Without an installed rule this is empty; the RuleMissing sentence fills in only the node
    // names.
    const QString rule = QString::fromStdString(facts.installedRule.value_or(std::string()));
    const QStringList reload{QStringLiteral("sudo udevadm control --reload"), QStringLiteral("sudo udevadm trigger")};
    QString intro;
    QStringList commands;
    bool replug = true;
    switch (device::judgeAccess(facts)) {
        case device::AccessProblem::RuleMissing:
            intro = text("NoPermission").arg(named);
            commands << QStringLiteral("kqm2710ctl print-udev-rules | sudo tee /etc/udev/rules.d/%1").arg(kRuleName)
                     << reload;
            break;
        case device::AccessProblem::RuleNotApplied:
            intro = text("NoPermissionNotApplied").arg(named, rule);
            commands << reload;
            break;
        case device::AccessProblem::SessionWithoutSeat:
            intro = text("NoPermissionNoSeat").arg(named, rule);
            // An access right of its own for this user, until the mouse is plugged in again.
            commands << QStringLiteral("sudo setfacl -m u:$USER:rw %1").arg(nodeList.join(QLatin1Char(' ')));
            // No replug sentence here: plugging in again would drop the access just given, so the
            // lasting group advice follows instead.
            replug = false;
            break;
    }
    QString said = intro;
    for (const QString& command : commands) said += QStringLiteral("\n") + kIndent + command;
    if (!replug && facts.groupRule) {
        // For good, in every session: the group rule, turned on, and this user in its group.
        const QString groupRule = QString::fromStdString(*facts.groupRule);
        said += QStringLiteral("\n") + text("PermissionGroup").arg(groupRule);
        const QStringList group{QStringLiteral("sudo cp %1 /etc/udev/rules.d/").arg(groupRule),
                                QStringLiteral("sudo usermod -aG plugdev $USER")};
        for (const QString& command : group + reload) said += QStringLiteral("\n") + kIndent + command;
    }
    if (replug) said += QStringLiteral("\n") + text("PermissionReplug");
    return said;
}

device::AccessFacts systemAccessFacts() {
    return device::readAccessFacts({KQM_UDEV_RULES_NAME, KQM_UDEV_RULES_DIR, KQM_GROUP_RULES_NAME, KQM_DATA_DIR});
}

}  // namespace kqm::app
