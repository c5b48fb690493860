#pragma once
// A main window for tests: keeps its caption and the visibility of the
// menus it knows, and refuses any other name as the real window does.

#include "core/ModGlobales.h"
#include "core/MenusPrincipales.h"
#include "platform/Errores.h"

#include <QMap>
#include <QStringList>

namespace pruebas {

class VentanaFalsa : public brv::MenusPrincipales {
public:
    explicit VentanaFalsa(const QStringList& controles = {})
    {
        for (const QString& c : controles)
            visibles[c] = true;
        brv::MenusVentanaPrincipal = this;
    }
    ~VentanaFalsa() override { brv::MenusVentanaPrincipal = nullptr; }

    QString Caption() const override { return caption; }
    void setCaption(const QString& texto) override { caption = texto; }
    void setVisibleControl(const QString& nombre, bool visible) override
    {
        if (!visibles.contains(nombre))
            throw brv::ErrorNumerado(730, QStringLiteral("El control '") + nombre + QStringLiteral("' no existe."));
        visibles[nombre] = visible;
    }

    QString caption;
    QMap<QString, bool> visibles;
};

} // namespace pruebas
