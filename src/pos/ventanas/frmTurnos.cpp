#include "pos/ventanas/frmTurnos.h"

#include "core/ventanas/AyudasFormulario.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "pos/modTurnos.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace brv {

namespace {

// bdCampo indexes of the fields, and etiCampo indexes of the captions that
// are not their field's.
constexpr int kTurnoCodigo = 0, kTurnoNombre = 1, kTurnoHora = 2, kTurnoEmpleado = 3, kTurnoSaldo = 4, kTurnoEstado = 5;
constexpr int kEtiTurnoEmpleados = 2, kEtiTurnoEstado = 3, kEtiTurnoEmpleado = 4, kEtiTurnoHora = 7, kEtiTurnoCaja = 8, kEtiTurnoSaldo = 49;

const QString kTurnoSinEmpleado = QStringLiteral("0 - [Ninguno]");

QString textoColumnaTurno(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

DescripcionFichero DescripcionTurnos()
{
    DescripcionFichero d;
    d.tabla = kTablaTurnos;
    d.titulo = QStringLiteral("Turnos");
    d.nombreVentana = QStringLiteral("frmTurnos");
    d.areaPermiso = QStringLiteral("C9");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("turno"), Genero::Masculino);
    d.campos = {{kTurnoCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 6, false, true},
                {kTurnoNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 6},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    d.codigosProtegidos = {0};
    d.duplicar = false;
    return d;
}

frmTurnos::frmTurnos(QWidget* padre) : VentanaFichero(DescripcionTurnos(), padre)
{
    setObjectName(QStringLiteral("frmTurnos"));
    cargar();
}

void frmTurnos::crearControles()
{
    QGridLayout* r = rejilla(0);
    QWidget* pagina = r->parentWidget();
    if (etiCampo.size() <= size_t(kEtiTurnoSaldo))
        etiCampo.resize(size_t(kEtiTurnoSaldo) + 1, nullptr);

    // A field the opening and the closing write: shown, never typed into.
    auto soloLectura = [&](int indice, int etiqueta, const QString& texto, bool derecha) {
        auto* eti = new QLabel(texto, pagina);
        auto* ed = new QLineEdit(pagina);
        ed->setObjectName(QStringLiteral("bdCampo%1").arg(indice));
        ed->setReadOnly(true);
        ed->setFocusPolicy(Qt::NoFocus);
        ed->setMinimumHeight(32);
        QPalette gris = ed->palette();
        gris.setColor(QPalette::Base, palette().color(QPalette::Window));
        ed->setPalette(gris);
        if (derecha)
            ed->setAlignment(Qt::AlignRight);
        const int fila = filaLibre(0);
        r->addWidget(eti, fila, 0);
        r->addWidget(ed, fila, 1);
        bdCampo[size_t(indice)] = ed;
        etiCampo[size_t(etiqueta)] = eti;
    };

    soloLectura(kTurnoSaldo, kEtiTurnoSaldo, QStringLiteral("Saldo Inicial:"), true);

    auto* etiEmpleados = new QLabel(QStringLiteral("Empleados"), pagina);
    lstEmpleados = new QListWidget(pagina);
    lstEmpleados->setObjectName(QStringLiteral("lstEmpleados"));
    lstEmpleados->setMinimumHeight(150);
    // Rows a finger can check.
    lstEmpleados->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 40px; }"));
    etiEmpleados->setBuddy(lstEmpleados);
    int fila = filaLibre(0);
    r->addWidget(etiEmpleados, fila, 0, Qt::AlignTop);
    r->addWidget(lstEmpleados, fila, 1);
    etiCampo[kEtiTurnoEmpleados] = etiEmpleados;
    connect(lstEmpleados, &QListWidget::itemChanged, this, [this] { alCambiar(); });
    // A touch anywhere on the row checks or unchecks the employee, not only
    // on its small box.
    connect(lstEmpleados, &QListWidget::itemClicked, this, &frmTurnos::alternarEmpleado);

    soloLectura(kTurnoHora, kEtiTurnoHora, QStringLiteral("Hora:"), true);

    auto* etiCaja = new QLabel(QStringLiteral("Caja:"), pagina);
    cmbCaja = new QComboBox(pagina);
    cmbCaja->setObjectName(QStringLiteral("cmbCaja"));
    cmbCaja->setEditable(false); // a till is chosen from the list only
    cmbCaja->setMinimumHeight(36);
    etiCaja->setBuddy(cmbCaja);
    fila = filaLibre(0);
    r->addWidget(etiCaja, fila, 0);
    r->addWidget(cmbCaja, fila, 1);
    etiCampo[kEtiTurnoCaja] = etiCaja;
    connect(cmbCaja, &QComboBox::activated, this, [this] { alCambiar(); });

    soloLectura(kTurnoEmpleado, kEtiTurnoEmpleado, QStringLiteral("Empleado:"), false);
    soloLectura(kTurnoEstado, kEtiTurnoEstado, QStringLiteral("Estado:"), true);

    for (int i : {kTurnoCodigo, kTurnoNombre})
        if (QLineEdit* c = campo(i)) {
            QFont f = c->font();
            f.setBold(true);
            c->setFont(f);
        }
    setTabOrder(campo(kTurnoNombre), lstEmpleados);
    setTabOrder(lstEmpleados, cmbCaja);
    cargarListas();
}

void frmTurnos::cargarListas()
{
    // Filled once per opening, in code order.
    try {
        dao::Database bd = abrirBase();
        dao::Recordset e = bd.OpenRecordset(QStringLiteral("SELECT [Codigo],[Nombre] FROM [Empleados] ORDER BY [Codigo]"),
                                            QVariantList{}, dao::dbOpenSnapshot);
        for (; !e.Eof(); e.MoveNext()) {
            auto* item = new QListWidgetItem(FormatearValor(e(QStringLiteral("Codigo"))) + QStringLiteral(" - ")
                                                 + FormatearValor(e(QStringLiteral("Nombre"))),
                                             lstEmpleados);
            item->setData(Qt::UserRole, e(QStringLiteral("Codigo")).toInt());
            // Checked by the row's click above, so the box itself does not toggle it a second time.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
        e.Close();
        dao::Recordset c = bd.OpenRecordset(QStringLiteral("SELECT [Codigo],[Nombre] FROM [Cajas] ORDER BY [Codigo]"),
                                            QVariantList{}, dao::dbOpenSnapshot);
        for (; !c.Eof(); c.MoveNext())
            cmbCaja->addItem(FormatearValor(c(QStringLiteral("Codigo"))) + QStringLiteral(" - ")
                             + FormatearValor(c(QStringLiteral("Nombre"))));
        c.Close();
        listasLeidas_ = true;
    } catch (const std::exception& e) {
        // The shifts still show, but with an employee list read only in part
        // no save may rewrite a shift's employees from it.
        listasLeidas_ = false;
        MostrarError(e);
    }
    cmbCaja->setCurrentIndex(-1);
}

std::vector<qint32> frmTurnos::EmpleadosMarcados() const
{
    std::vector<qint32> r;
    for (int i = 0; i < lstEmpleados->count(); ++i)
        if (lstEmpleados->item(i)->checkState() == Qt::Checked)
            r.push_back(lstEmpleados->item(i)->data(Qt::UserRole).toInt());
    return r;
}

void frmTurnos::leerExtra(const dao::Recordset& rs)
{
    bdCampo[kTurnoSaldo]->setText(FormatearValor(rs(QStringLiteral("Saldo Inicial"))));
    bdCampo[kTurnoEstado]->setText(textoColumnaTurno(rs(QStringLiteral("Estado"))));
    const QVariant hora = rs(QStringLiteral("Hora"));
    bdCampo[kTurnoHora]->setText(hora.isNull() ? QString() : hora.toDateTime().time().toString(QStringLiteral("HH:mm:ss")));
    bdCampo[kTurnoEmpleado]->setText(textoColumnaTurno(rs(QStringLiteral("Empleado"))));

    const QString caja = textoColumnaTurno(rs(QStringLiteral("Caja")));
    int i = caja.isEmpty() ? -1 : cmbCaja->findText(caja);
    if (i < 0 && !caja.isEmpty()) {
        // A till renamed or gone since: its stored text stays shown and kept.
        cmbCaja->addItem(caja);
        i = cmbCaja->count() - 1;
    }
    cmbCaja->setCurrentIndex(i);

    std::set<qint32> delTurno;
    try {
        dao::Database bd = abrirBase();
        delTurno = EmpleadosDelTurno(bd, rs(QStringLiteral("Codigo")).toInt());
        empleadosLeidos_ = true;
    } catch (const std::exception& e) {
        // Unreadable assignments show as none checked, and this shift is not
        // saved until they are read: its save would delete them.
        empleadosLeidos_ = false;
        MostrarError(e);
    }
    for (int k = 0; k < lstEmpleados->count(); ++k) {
        QListWidgetItem* item = lstEmpleados->item(k);
        item->setCheckState(delTurno.count(item->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }
}

void frmTurnos::limpiarExtra()
{
    // A new shift keeps the till and the employees of the shift shown before.
}

void frmTurnos::habilitarExtra(bool)
{
    // The till and the employees stay usable even with no shift shown.
}

void frmTurnos::valoresPorDefecto()
{
    bdCampo[kTurnoEstado]->setText(kTurnoCerrado);
    bdCampo[kTurnoEmpleado]->setText(kTurnoSinEmpleado);
    bdCampo[kTurnoSaldo]->setText(FormatearValor(0.0));
    if (cmbCaja->currentIndex() < 0 && cmbCaja->count() > 0)
        cmbCaja->setCurrentIndex(0);
}

bool frmTurnos::comprobarAntesDeGuardar()
{
    // A save rewrites the shift's employees from the checks shown: never
    // from a list or assignments that could not be read.
    QString motivo;
    if (!listasLeidas_)
        motivo = QStringLiteral("No se ha podido leer la lista de empleados y cajas: el turno no se guarda, para no "
                                "perder los empleados que tiene asignados.\nCierre la ventana y vuelva a abrirla.");
    else if (!EnAlta() && !empleadosLeidos_)
        motivo = QStringLiteral("No se han podido leer los empleados de este turno: no se guarda, para no perder los "
                                "que tiene asignados.\nVuelva a mostrar el turno cuando se puedan leer.");
    if (!motivo.isEmpty()) {
        Mensaje(motivo, Botones::Aceptar, Icono::Critico, descripcion().titulo);
        return false;
    }
    // The till is stored as text that cannot be empty.
    return !ComprobarCampoObligatorio(cmbCaja, etiCampo[kEtiTurnoCaja], descripcion().titulo);
}

void frmTurnos::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Caja"), cmbCaja->currentText());
    if (!EnAlta())
        return; // the opening's columns are not this window's to write back
    const QDateTime ahora = Ahora();
    rs.setValue(QStringLiteral("Estado"), kTurnoCerrado);
    rs.setValue(QStringLiteral("Empleado"), kTurnoSinEmpleado);
    rs.setValue(QStringLiteral("Saldo Inicial"), 0.0);
    rs.setValue(QStringLiteral("Fecha"), QDateTime(ahora.date(), QTime(0, 0)));
    rs.setValue(QStringLiteral("Hora"), QDateTime(FechaCero(), ahora.time()));
}

void frmTurnos::despuesDeEscribir(dao::Database& bd, const QVariant& clave)
{
    GuardarEmpleadosDelTurno(bd, clave.toInt(), EmpleadosMarcados());
}

QString frmTurnos::motivoNoEliminar(const QVariant&)
{
    dao::Database bd = abrirBase();
    dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM [Turnos]"), QVariantList{},
                                         dao::dbOpenSnapshot);
    const long filas = rs(QStringLiteral("N")).toLongLong();
    rs.Close();
    return filas <= 1 ? QStringLiteral("Imposible eliminar, debe existir al menos un turno.") : QString();
}

void frmTurnos::alternarEmpleado(QListWidgetItem* item)
{
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool frmTurnos::teclaExtra(QKeyEvent* evento)
{
    // The space bar checks or unchecks the employee of the current row.
    if (evento->key() != Qt::Key_Space || QApplication::focusWidget() != lstEmpleados)
        return false;
    alternarEmpleado(lstEmpleados->currentItem());
    return true;
}

void frmTurnos::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    BorrarEmpleadosDelTurno(bd, clave.toInt());
}

} // namespace brv
