/*
 * Takes a supplier's code and two dates from its fields and lists what was sold of that supplier's
 * articles in the grid the base class owns. The constructor builds the fields, proposes the dates
 * and shows an empty listing. The "pantalla" command arrives through pantalla() at
 * ListarArticulosVendidos, which clears the grid, checks the fields and then runs the calculation
 * between empezarCalculo and terminarCalculo. The base class asks encabezado1 and encabezado2 for
 * the heading lines of the print.
 */
#include "reports/ventanas/frmArticulosVendidosProveedores.h"

#include "core/Dialogos.h"
#include "core/ModClaves.h"
#include "core/ModEmpresa.h"
#include "core/Reloj.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "reports/ArticulosProveedor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brv {
namespace {

// One entry per column, in the order RejillaArticulosVendidos gives its cells: the two texts to
// the left, the two figures to the right. A column added there needs its entry here.
const std::vector<VentanaRejillaInforme::Columna> kColumnasArticulos = {{2000, 0}, {5000, 0}, {1300, 7}, {2000, 7}};

QLineEdit* CampoArticulos(const QString& nombre, QWidget* padre, int ancho)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(nombre);
    t->setFixedSize(ancho, 40);
    return t;
}

} // namespace

frmArticulosVendidosProveedores::frmArticulosVendidosProveedores(QWidget* padre)
    : VentanaRejillaInforme(QStringLiteral("frmArticulosVendidosProveedores"),
                            {{"pantalla", "Pantalla", "Imprimir en Pantalla (F5)", "Calcula la lista."},
                             {"impresora", "Impresora", "Imprimir en Impresora (F8)", "Imprime la lista."},
                             {"texto", "Texto", "Documento de Texto", "Guarda la lista en un archivo de texto."},
                             {"web", "Web", "Imprimir en página web", "Guarda la lista como página web."},
                             {"fuente", "Fuente", "Tipo de letra", "Elige el tipo de letra de la lista."},
                             {nullptr, nullptr, nullptr, nullptr},
                             {"salir", "Salir", "salir", "Cierra esta ventana."}},
                            padre)
{
    setWindowTitle(QStringLiteral("Artículos según Proveedor"));
    const char* const textos[3] = {"Proveedor:", "Fecha inicial:", "Fecha final:"};
    for (int i = 0; i < 3; ++i)
        etiCampo[i] = new QLabel(QString::fromUtf8(textos[i]), this);
    // At most nine characters, so the largest code is 999999999, which still fits a 32-bit integer
    // (2147483647).
    txtProveedor = CampoArticulos(QStringLiteral("txtProveedor"), this, 90);
    txtProveedor->setMaxLength(9);
    InstalarFiltroCampo(txtProveedor, TipoCampo::Numerico);
    txtFechaInicial = CampoArticulos(QStringLiteral("txtFechaInicial"), this, 120);
    txtFechaFinal = CampoArticulos(QStringLiteral("txtFechaFinal"), this, 120);
    for (QLineEdit* f : {txtFechaInicial, txtFechaFinal})
        InstalarFiltroCampo(f, TipoCampo::Fecha);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiCampo[0]);
    fila->addWidget(txtProveedor);
    fila->addSpacing(20);
    fila->addWidget(etiCampo[1]);
    fila->addWidget(txtFechaInicial);
    fila->addSpacing(20);
    fila->addWidget(etiCampo[2]);
    fila->addWidget(txtFechaFinal);
    fila->addStretch();
    campos()->addLayout(fila);
    // The day is read once, so both proposed dates come from the same day even when midnight
    // passes in between.
    const QDate hoy = Hoy();
    txtFechaInicial->setText(FechaInicialPropuesta(hoy));
    txtFechaFinal->setText(FechaFinalPropuesta(hoy));
    mostrarCeldas(RejillaArticulosVendidos({}), kColumnasArticulos);
    resize(860, 520);
}

void frmArticulosVendidosProveedores::ListarArticulosVendidos()
{
    // The grid is emptied before the fields are checked, so a refused field or a failed run never
    // leaves the rows of an earlier supplier on screen.
    mostrarCeldas(RejillaArticulosVendidos({}), kColumnasArticulos);
    if (txtProveedor->text().trimmed().isEmpty()) {
        Mensaje(QStringLiteral("Introduzca un id del proveedor"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    const std::optional<QDateTime> desde = LeerFechaRegional(txtFechaInicial->text());
    const std::optional<QDateTime> hasta = LeerFechaRegional(txtFechaFinal->text());
    // The cursor goes to the first date that could not be read: with both unreadable that is the
    // initial date, and the final one only when the initial date is good.
    if (!desde || !hasta) {
        Mensaje(QStringLiteral("Escriba la fecha inicial y la fecha final."), Botones::Aceptar, Icono::Exclamacion,
                windowTitle());
        (desde ? txtFechaFinal : txtFechaInicial)->setFocus();
        return;
    }
    // From here the toolbar is off, so both ways out, the normal one and the catch, must call
    // terminarCalculo.
    empezarCalculo();
    try {
        // The brv:: is needed: inside this method the bare name finds the member of the same name
        // and hides the free function that does the calculation.
        const ListadoArticulosVendidos l =
            brv::ListarArticulosVendidos(AbrirBaseDatosEmpresaAbierta(), ConvertirTextoALong(txtProveedor->text()),
                                         desde->date(), hasta->date(), [this](int p) { avance(p); });
        const QList<QStringList> celdas = RejillaArticulosVendidos(l);
        std::set<int> negrita;
        // The total is the last row. With the titles, three articles and the total there are 5
        // rows, so row 4 goes bold; without articles no row does.
        if (l.hayArticulos)
            negrita.insert(int(celdas.size()) - 1);
        mostrarCeldas(celdas, kColumnasArticulos, negrita);
    } catch (const std::exception& e) {
        // The window is given back before the message appears, so the toolbar is not left off
        // behind it.
        terminarCalculo();
        MostrarError(e);
        return;
    }
    terminarCalculo();
}

QString frmArticulosVendidosProveedores::encabezado1() const
{
    return windowTitle();
}

// An empty code skips the table lookup and leaves the name blank; the dates are printed just as
// the fields show them.
QString frmArticulosVendidosProveedores::encabezado2() const
{
    const QString codigo = txtProveedor->text().trimmed();
    const QString proveedor =
        codigo.isEmpty() ? QString()
                         : LeerCampoTabla(QStringLiteral("Proveedores"), ConvertirTextoALong(codigo),
                                          QStringLiteral("Razon Social"), true, true);
    return QStringLiteral("Proveedor: ") + proveedor + QStringLiteral("   Desde el ") + txtFechaInicial->text() +
           QStringLiteral(" hasta el ") + txtFechaFinal->text();
}

} // namespace brv
