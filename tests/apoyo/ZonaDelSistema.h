#pragma once
// Sets the system's time zone (TZ) while the object lives, for tests of what
// depends on the local time.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace pruebas {

class ZonaDelSistema {
public:
    explicit ZonaDelSistema(const char* tz) : habia_(qEnvironmentVariableIsSet("TZ")), antes_(qgetenv("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~ZonaDelSistema()
    {
        if (habia_)
            qputenv("TZ", antes_);
        else
            qunsetenv("TZ");
        tzset();
    }
    ZonaDelSistema(const ZonaDelSistema&) = delete;
    ZonaDelSistema& operator=(const ZonaDelSistema&) = delete;

private:
    bool habia_;
    QByteArray antes_;
};

} // namespace pruebas
