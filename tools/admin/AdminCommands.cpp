#include "AdminCommands.h"

#include "AdminCli.h"

namespace admin {

const std::vector<Command>& commands()
{
    static const std::vector<Command> known{
        {"init", runInit,
         "  tarvolen-admin init [--program-dir DIR] --data-root DIR [--demo] [--force] [--today "
         "DATE]\n"
         "  tarvolen-admin init [--program-dir DIR] --server postgresql://USER[:PASSWORD]@HOST:PORT"
         " [--demo]\n"},
        {"station", runStation,
         "  tarvolen-admin station --data-root DIR --company CODE [--link 1-4] [--format N]\n"
         "                 [--port N] [--speed N] [--host H] [--tcp-port P]\n"},
    };
    return known;
}

} // namespace admin

QString admincli::usage()
{
    QString text = QStringLiteral("Usage:\n");
    for (const admin::Command& command : admin::commands())
        text += QLatin1String(command.usage);
    text += QStringLiteral("  tarvolen-admin COMMAND --help\n"
                           "  tarvolen-admin --version\n");
    return text;
}
