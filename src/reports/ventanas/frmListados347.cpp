/*
 * Lists in a grid the customers or suppliers whose operations of a year reach a minimum amount,
 * and keeps one shared window for it. The opener registered at the end sets tipo and CompraVenta
 * first and shows the window afterwards, because showEvent writes the titles from tipo.
 * CalcularListadoOperaciones checks the year and the minimum, runs the calculation and records in
 * tipoMostrado_ and anyoMostrado_ what the grid now holds. The first print heading and the export
 * name prefer those two over the inputs, which a later menu command may change while the old rows
 * are still shown.
 */
#include "reports/ventanas/frmListados347.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "printing/modImportes.h"
#include "reports/Operaciones347.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace brv {
namespace {

// The grid's columns: code, name, tax number, total and the four quarters.
const std::vector<VentanaRejillaInforme::Columna> kColumnas347 = {{1400, 0}, {3700, 0}, {1400, 0}, {1500, 7},
                                                                   {1600, 7}, {1600, 7}, {1600, 7}, {1600, 7}};

// Only the exact text "Proveedor" gives suppliers; any other value, an empty one included, counts
// as customers.
QString Lado(const QString& tipo)
{
    return tipo == QLatin1String("Proveedor") ? QStringLiteral("Proveedores") : QStringLiteral("Clientes");
}

} // namespace

frmListados347::frmListados347(QWidget* padre)
    : VentanaRejillaInforme(QStringLiteral("frmListados347"),
                            {{"pantalla", " Pantalla ", "Imprimir en Pantalla (F5)", "Calcula el listado."},
                             {"impresora", "Imprimir", "Imprimir en Impresora (Ctrl+I)", "Imprime el listado."},
                             {"excel", "Excel", "Hoja de cálculo Excel", "Guarda el listado en una hoja de cálculo."},
                             {"texto", "Texto", "Documento de Texto", "Guarda el listado en un archivo de texto."},
                             {"web", "Web", "Explorador de Internet", "Guarda el listado como página web."},
                             {nullptr, nullptr, nullptr, nullptr},
                             {"fuente", "Fuente", "Tipo de letra", "Elige el tipo de letra del listado."},
                             {nullptr, nullptr, nullptr, nullptr},
                             {"salir", "Salir", "salir", "Cierra esta ventana."}},
                            padre)
{
    setWindowTitle(QStringLiteral("Listados de Registros"));
    etiCampo[0] = new QLabel(QStringLiteral("Año:"), this);
    etiCampo[1] = new QLabel(QStringLiteral("Importe mínimo:"), this);
    txtAnyo = new QLineEdit(this);
    txtAnyo->setObjectName(QStringLiteral("txtAnyo"));
    txtAnyo->setMaxLength(4);
    txtAnyo->setFixedSize(80, 40);
    // The pattern accepts fewer than four digits, and none, so that the year can be typed and
    // erased. It therefore does not prove the year valid: CalcularListadoOperaciones checks it
    // again.
    txtAnyo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), txtAnyo));
    // The proposed minimum is put in as text and read back with LeerNumeroRegional, so it has to
    // be written in the regional number format.
    txtBaseImponible = new QLineEdit(kMinimoOperaciones, this);
    txtBaseImponible->setObjectName(QStringLiteral("txtBaseImponible"));
    txtBaseImponible->setFixedSize(130, 40);
    txtBaseImponible->setAlignment(Qt::AlignRight);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiCampo[0]);
    fila->addWidget(txtAnyo);
    fila->addSpacing(20);
    fila->addWidget(etiCampo[1]);
    fila->addWidget(txtBaseImponible);
    fila->addStretch();
    campos()->addLayout(fila);
    txtAnyo->setText(QString::number(Hoy().year()));
    // The opener has not set tipo yet at this point, so customer titles stand in until showEvent
    // calls mostrarEntradas.
    titulos(QStringLiteral("Cliente"));
    resize(1000, 560);
}

// Runs on every showing, not just the first; once a listing has been calculated mostrarEntradas
// changes nothing, so hiding and showing the window keeps the rows.
void frmListados347::showEvent(QShowEvent* evento)
{
    VentanaRejillaInforme::showEvent(evento);
    mostrarEntradas();
}

// An empty tipoMostrado_ means the grid holds no result. After a customer run, a command that sets
// tipo to "Proveedor" leaves customer rows and titles in place until the next calculation.
void frmListados347::mostrarEntradas()
{
    if (tipoMostrado_.isEmpty())
        titulos(tipo);
}

// Shows a listing without rows, which replaces whatever the grid held.
void frmListados347::titulos(const QString& tipoTitulo)
{
    mostrarCeldas(RejillaOperaciones(tipoTitulo, {}, AjustesImportesEmpresa()), kColumnas347);
}

// Both fields are checked before the grid is touched, so a refused year or minimum keeps the
// listing already on screen.
void frmListados347::CalcularListadoOperaciones()
{
    bool anyoValido = false;
    const int anyo = txtAnyo->text().trimmed().toInt(&anyoValido);
    // An empty field fails the conversion and "0" or "0000" fails the lower limit.
    if (!anyoValido || anyo < 1 || anyo > 9999) {
        Mensaje(QStringLiteral("Escriba el año del listado con sus cuatro cifras."), Botones::Aceptar,
                Icono::Exclamacion, windowTitle());
        txtAnyo->setFocus();
        return;
    }
    const std::optional<double> minimo = LeerNumeroRegional(txtBaseImponible->text());
    if (!minimo) {
        Mensaje(QStringLiteral("El importe mínimo «%1» no es un número.").arg(txtBaseImponible->text()),
                Botones::Aceptar, Icono::Exclamacion, windowTitle());
        txtBaseImponible->setFocus();
        return;
    }
    // Read once and used for both the calculation and the grid's texts, so the two work with the
    // same settings.
    const AjustesImportes ajustes = AjustesImportesEmpresa();
    empezarCalculo();
    try {
        const std::vector<FilaOperaciones> filas = brv::CalcularListadoOperaciones(
            AbrirBaseDatosEmpresaAbierta(), ajustes, {tipo, CompraVenta, anyo, *minimo},
            [this](int p) { avance(p); });
        mostrarCeldas(RejillaOperaciones(tipo, filas, ajustes), kColumnas347);
        // Recorded only after the grid has its new rows, so the names given to prints and exports
        // match what is shown.
        tipoMostrado_ = tipo;
        anyoMostrado_ = anyo;
    } catch (const std::exception& e) {
        // A failed run leaves just the titles of the current inputs; clearing tipoMostrado_ lets
        // mostrarEntradas follow the inputs again.
        titulos(tipo);
        tipoMostrado_.clear();
        terminarCalculo();
        MostrarError(e);
        return;
    }
    terminarCalculo();
}

// After a supplier run for 2023 this gives "LISTADO DE OPERACIONES CON PROVEEDORES DEL 01/01/2023
// AL 31/12/2023", even if another year has been typed since. A zero anyoMostrado_ means no run
// yet, and the field's year is used.
QString frmListados347::encabezado1() const
{
    const QString anyo = QString::number(anyoMostrado_ ? anyoMostrado_ : txtAnyo->text().toInt());
    return QStringLiteral("LISTADO DE OPERACIONES CON ") + Lado(tipoMostrado_.isEmpty() ? tipo : tipoMostrado_).toUpper() +
           QStringLiteral(" DEL 01/01/") + anyo + QStringLiteral(" AL 31/12/") + anyo;
}

QString frmListados347::encabezado2() const
{
    return QStringLiteral("Importe mínimo: ") + txtBaseImponible->text();
}

// Named after the side in the grid, so customer rows are not saved under the suppliers' name when
// a menu command has changed tipo meanwhile.
QString frmListados347::ficheroExportado(const QString& extension) const
{
    return NombreFicheroOperaciones(tipoMostrado_.isEmpty() ? tipo : tipoMostrado_, extension);
}

void RegistrarListados347()
{
    RegistrarVentana(QStringLiteral("frmListados347"), [](const AperturaVentana& datos) {
        // Closing the window deletes it, through WA_DeleteOnClose, and the QPointer then turns
        // null by itself; the next command sees that and builds a new window.
        static QPointer<frmListados347> unica;
        const bool nueva = !unica;
        if (nueva) {
            unica = new frmListados347;
            unica->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Must come before the window is shown, since showEvent takes the titles from tipo.
        unica->tipo = datos.tipo;
        unica->CompraVenta = datos.CompraVenta;
        if (nueva) {
            MostrarFichaNoModal(unica);
            CentrarFormulario(unica);
            return;
        }
        // Already open: it comes forward with the new inputs.
        unica->mostrarEntradas();
        // Inside the main window's area the parent is the QMdiSubWindow frame, and it is the area
        // that must activate it. Otherwise the window stands on its own and is shown, raised and
        // activated directly.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(unica->parentWidget())) {
            if (QMdiArea* area = marco->mdiArea())
                area->setActiveSubWindow(marco);
        } else {
            unica->show();
            unica->raise();
            unica->activateWindow();
        }
    });
}

} // namespace brv
