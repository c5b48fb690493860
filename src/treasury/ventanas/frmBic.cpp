/*
 * Describes the bank-entity table to the generic record window and adds the rules for its codes.
 * DescripcionBic hands the table, fields and list to the VentanaFichero constructor, and cargar
 * runs once that base is built. valoresPorDefecto shapes the proposed code;
 * comprobarAntesDeGuardar returns false for a bad code or BIC, after telling why and moving the
 * focus to that field.
 */
#include "treasury/ventanas/frmBic.h"

#include "core/Dialogos.h"
#include "treasury/BIC.h"

#include <QLineEdit>

namespace brv {
namespace {

// These numbers tie the entries of d.campos to the campo and textoCampo calls below, so both sides
// must use the same ones.
constexpr int kEntidad = 0;
constexpr int kBic = 1;
constexpr int kNombre = 2;

} // namespace

DescripcionFichero DescripcionBic()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("BIC");
    d.titulo = QStringLiteral("BIC");
    d.nombreVentana = QStringLiteral("frmBic");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("Codigos BIC"), Genero::Femenino);
    d.campos = {{kEntidad, QStringLiteral("NRBE"), QStringLiteral("NRBE:"), 4, true, true},
                {kBic, QStringLiteral("Bic"), QStringLiteral("BIC:"), 11, true},
                {kNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, false}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("NRBE"), 800, 4},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 4200}};
    d.pestanas = {QStringLiteral("BIC")};
    d.botonTeclado = false;
    d.duplicar = false;
    return d;
}

frmBic::frmBic(QWidget* padre) : VentanaFichero(DescripcionBic(), padre)
{
    setObjectName(QStringLiteral("frmBic"));
    setWindowTitle(QStringLiteral("BIC"));
    cargar();
}

void frmBic::valoresPorDefecto()
{
    // The proposed code is the next number; entity codes are written with four digits.
    QLineEdit* codigo = campo(kEntidad);
    // A proposed "50" becomes "0050"; an empty code stays empty instead of turning into "0000".
    if (!codigo->text().isEmpty() && codigo->text().size() < 4)
        codigo->setText(codigo->text().rightJustified(4, QLatin1Char('0')));
}

bool frmBic::comprobarAntesDeGuardar()
{
    // The entity code is tested for a new record alone, the BIC for new and existing ones.
    if (EnAlta() && !EsEntidadBancaria(textoCampo(kEntidad))) {
        Mensaje(QStringLiteral("El código NRBE debe tener 4 cifras, con sus ceros a la izquierda (0049)."),
                Botones::Aceptar, Icono::Informacion, windowTitle());
        campo(kEntidad)->setFocus();
        return false;
    }
    if (!EsBic(textoCampo(kBic))) {
        Mensaje(QStringLiteral("El BIC no es válido: 4 letras del banco, 2 del país, 2 letras o cifras de la "
                               "localidad y, si lo tiene, 3 letras o cifras de la oficina, en mayúsculas "
                               "(CAIXESBBXXX)."),
                Botones::Aceptar, Icono::Informacion, windowTitle());
        campo(kBic)->setFocus();
        return false;
    }
    return true;
}

} // namespace brv
