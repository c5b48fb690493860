/*
 * Reacts to Spanish address, tax and bank fields by filling in a value or showing a message. The
 * rules themselves come from modComprobacionesEspana; the code here only reads the fields,
 * compares and writes back. The functions return nothing, so a caller cannot tell whether a
 * message was shown.
 */
#include "core/ventanas/CamposEspana.h"

#include "core/Dialogos.h"
#include "core/modComprobacionesEspana.h"
#include "platform/settings/Configuracion.h"

#include <QLineEdit>

namespace brv {

void AsignarProvinciaCodigoPostal(QLineEdit* codigoPostal, QLineEdit* provincia)
{
    if (const std::optional<QString> nombre = ProvinciaCodigoPostal(codigoPostal->text()))
        provincia->setText(*nombre);
}

void ComprobarLetraNif(QLineEdit* nif)
{
    // The capitals must come first because the comparison below is case-sensitive: "12345678z"
    // becomes "12345678Z" and matches.
    nif->setText(nif->text().toUpper());
    const std::optional<QString> esperado = NifEsperado(nif->text());
    // No expected value means the number cannot be judged, and nothing is shown.
    if (esperado && *esperado != nif->text())
        Mensaje(QStringLiteral("Error, la letra del NIF/CIF no corresponde con el dato. Revise el número de NIF/CIF."),
                Botones::Aceptar, Icono::Critico);
}

void CalcularDigitosControlCuenta(QLineEdit* digitosControl, const QString& bancoSucursal, const QString& cuenta)
{
    const QString calculados = DigitosControlCuenta(bancoSucursal, cuenta);
    // Only the exact text "Si" selects checking, where the field is never changed. Any other value
    // overwrites what was typed.
    if (LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC")) == QLatin1String("Si")) {
        if (digitosControl->text() != calculados)
            Mensaje(QStringLiteral("Error, el dígito de control no es correcto. Revise todos los campos bancarios."),
                    Botones::Aceptar, Icono::Critico);
    } else {
        digitosControl->setText(calculados);
    }
}

} // namespace brv
