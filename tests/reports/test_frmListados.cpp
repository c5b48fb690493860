// The list window offscreen inside a 1024×768 main window: opened by its
// registered name with the menus' inputs, every predefined list on a fixed
// clock, the typed bounds with their key filters and completion, the rows,
// the column sort, the sums strip, the keys and the toolbar, the messages of
// a list that cannot be built, the printers, and the outputs it writes.

#include "ApoyoListados.h"

#include "apoyo/Entorno.h"
#include "apoyo/PantallaPrincipal.h"
#include "apoyo/SinImpresora.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/RejillaExcel.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "reports/lists/FicheroPersonalizado.h"
#include "reports/lists/ListadosPredefinidos.h"
#include "reports/lists/SalidasListado.h"
#include "reports/lists/ventanas/frmListados.h"
#include "reports/ventanas/RegistroInformes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace brv;

namespace {

// Drives a real list window through its own widgets and handlers, then checks what reaches the
// screen, the dialogs, the print and open-file hooks and the disk. SetUp builds a main window and
// reports no printers; abrir creates a list window, sets its inputs, replaces both hooks with
// recorders and shows it. A test gives its dialog answer before the action that asks, and reads
// the question back afterwards. impresiones and abiertos gather what the hooks receive, so a test
// clears them between steps. Printers, registered windows and keyboard are set outside the window,
// so TearDown resets them.
class VentanaListados : public pruebas::ConListados {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the main window lives wholly
        // within it.
        ConListados::SetUp();
        pantalla = std::make_unique<pruebas::PantallaPrincipal>();
        // No printers by default, so results do not depend on the machine. A test that needs some
        // replaces this query before opening its window.
        FijarConsultaImpresoras([] { return QStringList(); });
    }
    void TearDown() override
    {
        // Windows a test left open are children of the main window and go with it, before the
        // hooks and the base fixture they rely on.
        pantalla.reset();
        FijarConsultaImpresoras({});
        FijarImpresoraPrograma(nullptr);
        OlvidarVentanas();
        RegistrarTeclado({});
        ConListados::TearDown();
    }
    // A list window on those inputs, shown inside the main window.
    frmListados* abrir(const QString& t, const QString& t2 = QString(), int m = 0, const QString& fichero = QString())
    {
        auto* v = new frmListados;
        // The inputs and hooks are set before the window is shown, because the tests expect it
        // loaded from them by the time abrir returns.
        v->tabla = t;
        v->tabla2 = t2;
        v->modelo = m;
        v->ficheropersonalizado = fichero;
        // Once closed, the window deletes itself, so the pointer from abrir must not be used after
        // that. Tests that look at a closed window hold it in a QPointer.
        v->setAttribute(Qt::WA_DeleteOnClose);
        // Records one entry per print job instead of printing: the number of rows handed over,
        // then a mark for chosen rows only and one for the job that finishes. Three rows with both
        // flags give "3 filas elegidas fin".
        v->imprimir = [this](const ListaImprimible& l, const QString&, bool solo, const QString&, const QString&,
                             const QString&, const QString&, bool terminar, bool, bool) {
            impresiones << QStringLiteral("%1 filas%2%3")
                               .arg(l.filas.size())
                               .arg(solo ? QStringLiteral(" elegidas") : QString())
                               .arg(terminar ? QStringLiteral(" fin") : QString());
        };
        // Keeps the path only, so no program is started on the files written.
        v->abrirFichero = [this](const QString& ruta) { abiertos << ruta; };
        MostrarFichaNoModal(v);
        QApplication::processEvents();
        return v;
    }
    void clientes()
    {
        // The code order (Bernat, Ana, Carmen) differs from the name order (Ana, Bernat, Carmen),
        // so a test can tell which column the list is sorted by.
        empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Bernat Puig"}, {"Poblacion", "Getxo"}});
        empresa->insertar("Clientes", {{"Codigo", 2}, {"Razon Social", "Ana López"}, {"Poblacion", "Bilbao"}});
        empresa->insertar("Clientes", {{"Codigo", 3}, {"Razon Social", "Carmen Ruiz"}, {"Poblacion", "Leioa"}});
    }
    // Sets every catalogue entry on or off, so the new choice replaces the earlier one. Names are
    // matched by their exact text, and one that is not in the catalogue is passed over without an
    // error.
    static void elegirEn(frmListados& v, const QStringList& nombres)
    {
        for (int i = 0; i < v.listaCampos->count(); ++i)
            v.listaCampos->item(i)->setSelected(nombres.contains(v.listaCampos->item(i)->text()));
    }
    // Reads the column's text from the model, top to bottom, so comparing it checks both the order
    // of the rows and the way values are written.
    static QStringList columna(const frmListados& v, int c)
    {
        QStringList t;
        for (int f = 0; f < v.modeloListado().rowCount(); ++f)
            t << v.modeloListado().texto(f, c);
        return t;
    }
    // A key pressed in the window, its focus on the field catalogue.
    static void pulsar(frmListados& v, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The key goes to a child widget, so a command runs only if the window picks up keys that
        // its children receive.
        v.listaCampos->setFocus();
        QTest::keyClick(v.listaCampos, tecla, mods);
        QApplication::processEvents();
    }
    // Types into the bound and leaves it as the user would.
    static void teclear(frmListados& v, QLineEdit* limite, const QString& texto)
    {
        limite->setFocus();
        limite->clear();
        // One key event per character, so the bound's key filter sees each of them; setText would
        // skip it.
        QTest::keyClicks(limite, texto);
        // Losing the focus is what completes the bound, so its final text can be read only after
        // this.
        v.listaCampos->setFocus();
        QApplication::processEvents();
    }

    std::unique_ptr<pruebas::PantallaPrincipal> pantalla;
    QStringList impresiones;
    QStringList abiertos;
};

TEST_F(VentanaListados, TheMenusOpenItByItsNameWithTheirInputs)
{
    // Opening by name needs the report windows registered first, and TearDown forgets them again.
    RegistrarVentanasInformes();
    AperturaVentana datos;
    datos.tabla = QStringLiteral("Cabecera Facturas de Venta");
    datos.tabla2 = QStringLiteral("Facturas de Venta");
    datos.modelo = 8501;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmListados"), datos));
    QApplication::processEvents();
    auto* v = qobject_cast<frmListados*>(pantalla->area->subWindowList().value(0)->widget());
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->cargado);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Libro de Facturas Emitidas"));
    // The lists are compared in order, so a field chosen in the wrong place fails as well as a
    // missing one.
    EXPECT_EQ(v->definicion().elegidosEnOrden(),
              QStringList({"Numero", "Fecha", "Cliente", "Base Imponible", "Importe IVA", "Importe RE", "Total"}));
    EXPECT_TRUE(v->chkSumas->isChecked());
    EXPECT_EQ(v->comOrden->currentText(), QStringLiteral("Numero"));
    EXPECT_EQ(v->bdCampo[0]->text(), QStringLiteral("1"));
    // The window as the salon sees it, for a look (BRV_CAPTURAS names a folder).
    if (const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS"); !carpeta.isEmpty()) {
        // F5 builds the list before the first picture; the second is taken after toggling every
        // selection box.
        pulsar(*v, Qt::Key_F5);
        pantalla->principal.grab().save(QDir(carpeta).filePath(QStringLiteral("listados.png")));
        for (QCheckBox* fila : v->chkSeleccion)
            fila->click();
        QApplication::processEvents();
        pantalla->principal.grab().save(QDir(carpeta).filePath(QStringLiteral("listados-filas.png")));
    }
}

TEST_F(VentanaListados, TheLongestNamesAndADateShowWholeOnTheScreen)
{
    // The tills offer the longest calculated names.
    frmListados* v = abrir("Cajas");
    // Opens the selection rows, so the widths are measured with the window at its fullest.
    for (QCheckBox* fila : v->chkSeleccion)
        fila->click();
    v->comSeleccion[3]->setCurrentText(QStringLiteral("Importe Total Pagos a Representantes"));
    v->txtDesde[0]->setText(QStringLiteral("31-12-2024"));
    QApplication::processEvents();
    EXPECT_GE(v->listaCampos->viewport()->width(), v->listaCampos->sizeHintForColumn(0));
    EXPECT_EQ(v->listaCampos->horizontalScrollBar()->isVisible(), false);
    EXPECT_GE(v->comSeleccion[3]->width(), v->comSeleccion[3]->sizeHint().width());
    const QLineEdit* limite = v->txtDesde[0];
    // Taking 8 pixels off the width means the date must fit with some room to spare.
    EXPECT_GT(limite->width() - 8, limite->fontMetrics().horizontalAdvance(limite->text()));
    // And the window within the main window's area.
    const QWidget* marco = v->parentWidget();
    EXPECT_TRUE(pantalla->area->rect().contains(marco->geometry())) << marco->geometry().width();
}

TEST_F(VentanaListados, EveryPredefinedListOpensOnTheTwentyNinthOfFebruary)
{
    // Where each list's menu item opens it (the four no menu opens, on the tables they serve).
    const auto tablas = [](int m) -> std::pair<QString, QString> {
        if ((m >= 8101 && m <= 8113) || m == 8901 || m == 8904)
            return {"Articulos", ""};
        if ((m >= 8201 && m <= 8206) || m == 8902)
            return {"Clientes", ""};
        if ((m >= 8301 && m <= 8304) || m == 8903)
            return {"Proveedores", ""};
        const std::map<int, std::pair<QString, QString>> t = {
            {8402, {"Empleados", ""}},
            {8501, {"Cabecera Facturas de Venta", "Facturas de Venta"}},
            {8502, {"Cabecera Presupuestos de Venta", "Presupuestos de Venta"}},
            {8503, {"Cabecera Facturas ProForma", "Facturas ProForma"}},
            {8504, {"Cabecera Pedidos de Clientes", "Pedidos de Clientes"}},
            {8505, {"Cabecera Albaranes de Venta", "Albaranes de Venta"}},
            {8506, {"Cabecera Facturas de Venta", "Facturas de Venta"}},
            {8507, {"Cabecera Albaranes de Venta", "Albaranes de Venta"}},
            {8508, {"Cabecera Facturas de Venta", "Facturas de Venta"}},
            {8509, {"Cabecera Notas de Venta", "Notas de Venta"}},
            {8510, {"Cabecera Facturas de Venta", "Facturas de Venta"}},
            {8601, {"Cabecera Facturas de Compra", "Facturas de Compra"}},
            {8602, {"Cabecera Pedidos a Proveedores", "Pedidos a Proveedores"}},
            {8603, {"Cabecera Albaranes de Compra", "Albaranes de Compra"}},
            {8604, {"Cabecera Facturas de Compra", "Facturas de Compra"}},
            {8605, {"Cabecera Notas de Compra", "Notas de Compra"}},
            {8606, {"Cabecera Facturas de Compra", "Facturas de Compra"}},
            {8701, {"Cajas", ""}},
            {8702, {"Recibos de Clientes", ""}},
            {8703, {"Recibos de Clientes", ""}},
            {8704, {"Pagos a Proveedores", ""}},
            {8705, {"Pagos a Proveedores", ""}},
            {8805, {"Cabecera Facturas de Venta", "Facturas de Venta"}},
        };
        const auto it = t.find(m);
        return it != t.end() ? it->second : std::pair<QString, QString>{"Cabecera Tickets de Venta", "Tickets de Venta"};
    };
    // Captions built from the kind, and the rows that the date makes.
    const std::map<int, QString> captions = {
        {8502, "Presupuestos de Venta Pendientes"}, {8505, "Albaranes de Venta Pendientes"},
        {8507, "Beneficio obtenido en Albaranes"},   {8508, "Beneficio obtenido en Facturas"},
        {8503, "Facturas ProForma Pendientes"},      {8504, "Pedidos de Clientes Pendientes"},
        {8602, "Pedidos a Proveedores Pendientes"},  {8603, "Albaranes de Compra Pendientes"},
    };
    // Expected bounds of row 0. With today at 29-02-2024, 8110 ends the day before, 8702 and 8704
    // span the whole month (their month has no leading zero), and the other three cover today
    // alone. This test sets no clock, so it counts on the date already being fixed.
    const std::map<int, std::pair<QString, QString>> fechas = {
        {8110, {"01-01-1990", "28-02-2024"}}, {8702, {"01-2-2024", "29-2-2024"}}, {8704, {"01-2-2024", "29-2-2024"}},
        {8208, {"29-02-2024", "29-02-2024"}}, {8801, {"29-02-2024", "29-02-2024"}}, {8806, {"29-02-2024", "29-02-2024"}},
    };
    // Entries a predefined list names that these tables do not have.
    const QStringList ausentes = {"PVP Barra", "PVP Mesa", "PVP Terraza", "Nombre", "RE 1%", "RE 4%"};
    CodigoClienteTarjeta = 2;
    for (const ListadoPredefinido& p : ListadosPredefinidos()) {
        const auto [t, t2] = tablas(p.modelo);
        frmListados* v = abrir(t, t2, p.modelo);
        ASSERT_TRUE(v->cargado) << p.modelo;
        if (const auto c = captions.find(p.modelo); c != captions.end())
            EXPECT_EQ(v->windowTitle(), c->second) << p.modelo;
        else
            EXPECT_EQ(v->windowTitle(), QString::fromUtf8(p.caption)) << p.modelo;
        const DefinicionListado d = v->definicion();
        // Checked one way only: each name the list gives must be chosen or be among the absent
        // ones, but an extra chosen field would pass.
        for (const QString& n : NombresPredefinidos(p, d))
            EXPECT_TRUE(d.elegidosEnOrden().contains(n) || ausentes.contains(n)) << p.modelo << " " << n.toStdString();
        // f.fila indexes the window's row arrays. A preset row must come up ticked, on its field,
        // with its length limit and with its bound showing.
        for (const FilaPredefinida& f : p.filas) {
            EXPECT_TRUE(v->chkSeleccion[size_t(f.fila)]->isChecked()) << p.modelo;
            EXPECT_EQ(v->comSeleccion[size_t(f.fila)]->currentText(), QString::fromUtf8(f.campo)) << p.modelo;
            EXPECT_EQ(v->txtDesde[size_t(f.fila)]->maxLength(), f.longitud) << p.modelo;
            EXPECT_FALSE(v->txtDesde[size_t(f.fila)]->isHidden()) << p.modelo;
        }
        if (const auto f = fechas.find(p.modelo); f != fechas.end()) {
            EXPECT_EQ(v->txtDesde[0]->text(), f->second.first) << p.modelo;
            EXPECT_EQ(v->txtHasta[0]->text(), f->second.second) << p.modelo;
        }
        // A ranking sets its own order, so the order box and its label must be disabled there and
        // enabled in the other lists.
        EXPECT_EQ(v->comOrden->isEnabled(), !p.ranking) << p.modelo;
        EXPECT_EQ(v->etiCampo[2]->isEnabled(), !p.ranking) << p.modelo;
        // The list builds without a query error.
        dialogos().reiniciar();
        v->listado_en_pantalla();
        EXPECT_TRUE(dialogos().preguntas().empty()) << p.modelo << " " << dialogos().textos().join(' ').toStdString();
        // Closed on each turn, so the windows do not pile up in the main window.
        v->close();
    }
}

TEST_F(VentanaListados, MonthEndsAndLeapYearsOfTheDatedRows)
{
    // The day before 1 March 2024 is 29 February. 17 April gives a month of 30 days, and February
    // 2023 one of 28. On 31 May, the last day of a month, the bounds must still be those of May.
    const struct {
        QDate hoy;
        int modelo;
        const char* tabla;
        const char* desde;
        const char* hasta;
    } casos[] = {
        {QDate(2024, 3, 1), 8110, "Articulos", "01-01-1990", "29-02-2024"},
        {QDate(2024, 4, 17), 8702, "Recibos de Clientes", "01-4-2024", "30-4-2024"},
        {QDate(2023, 2, 10), 8704, "Pagos a Proveedores", "01-2-2023", "28-2-2023"},
        {QDate(2024, 5, 31), 8704, "Pagos a Proveedores", "01-5-2024", "31-5-2024"},
    };
    for (const auto& c : casos) {
        // The clock is set before opening because the bounds are filled in on loading. At 23:59, a
        // date that slipped forward would show as the next day.
        FijarReloj(QDateTime(c.hoy, QTime(23, 59)));
        frmListados* v = abrir(QString::fromUtf8(c.tabla), QString(), c.modelo);
        EXPECT_EQ(v->txtDesde[0]->text(), QString::fromUtf8(c.desde)) << c.modelo;
        EXPECT_EQ(v->txtHasta[0]->text(), QString::fromUtf8(c.hasta)) << c.modelo;
        v->close();
    }
    // The customers' tickets start past the card-sales customer.
    CodigoClienteTarjeta = 2;
    // The first bound is the card-sales customer's code plus one: 2 gives 3.
    frmListados* v = abrir("Cabecera Tickets de Venta", "Tickets de Venta", 8207);
    EXPECT_EQ(v->txtDesde[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(v->txtHasta[0]->text(), QStringLiteral("999999"));
}

TEST_F(VentanaListados, BoundsAreFilteredAndCompletedByTheirFieldsType)
{
    frmListados* v = abrir("Articulos");
    // The row's bounds are hidden until its box is ticked, and a hidden field cannot take the
    // focus that teclear gives it.
    v->chkSeleccion[0]->click();
    // setCurrentText does not emit activated, the signal of a user's own choice, so the click
    // handler is called by hand to fit the bounds to the new field.
    const auto campo = [v](int fila, const char* nombre) {
        v->comSeleccion[size_t(fila)]->setCurrentText(QString::fromUtf8(nombre));
        v->comSeleccion_Click(fila);
    };
    // Each text passes two stages: the filter drops keys the field's type does not take, then
    // leaving the bound rewrites what remains. "0a07" loses its letter and stays "007", while
    // "1234" passes whole and is then grouped as "1.234". The limit follows the field too: 10 is
    // just enough for a date as dd-mm-yyyy.
    const struct {
        const char* campo;
        const char* tecleado;
        const char* queda;
        int longitud;
    } casos[] = {
        {"Stock", "1234", "1.234", 9},   // a double: grouped as the program writes numbers
        {"Stock", "12,50", "12,5", 9},
        {"Stock", "12.5", "12,5", 9},    // a typed point is the decimal comma
        {"Stock", "-3a", "-3", 9},       // letters are kept out
        {"Familia", "0a07", "007", 9},   // a whole number: digits only, kept as typed
        {"Fecha Caducidad", "311224", "31-12-2024", 10},
        {"Descripcion", "a'b", "a'b", 40},
    };
    for (const auto& c : casos) {
        campo(0, c.campo);
        EXPECT_EQ(v->txtDesde[0]->maxLength(), c.longitud) << c.campo;
        teclear(*v, v->txtDesde[0], QString::fromUtf8(c.tecleado));
        EXPECT_EQ(v->txtDesde[0]->text(), QString::fromUtf8(c.queda)) << c.campo << " " << c.tecleado;
    }
    // Text that no key could type becomes 0 in a number field.
    campo(0, "Stock");
    v->txtDesde[0]->setFocus();
    // setText goes round the key filter, so the completion meets letters it would not get from
    // typing.
    v->txtDesde[0]->setText(QStringLiteral("abc"));
    v->listaCampos->setFocus();
    EXPECT_EQ(v->txtDesde[0]->text(), QStringLiteral("0"));
    // A wrong date is told and kept for the user to mend.
    campo(0, "Fecha Caducidad");
    // Answered in advance, because the message appears inside teclear, as the bound loses the
    // focus.
    dialogos().responder(Respuesta::Aceptar);
    // A date field lets letters through, so "abc" arrives whole at the check made on leaving it.
    teclear(*v, v->txtHasta[0], QStringLiteral("abc"));
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Fecha incorrecta.")});
    EXPECT_EQ(v->txtHasta[0]->text(), QStringLiteral("abc"));
    // teclear had moved the focus to the catalogue, so the window must have brought it back to the
    // wrong date.
    EXPECT_EQ(QApplication::focusWidget(), v->txtHasta[0]);
    // Emptied so that leaving the field for row 3 does not raise the message again, with no answer
    // ready for it.
    v->txtHasta[0]->clear();
    // Row 3 on a quantity takes a sign and one decimal comma.
    v->chkSeleccion[3]->click();
    campo(3, "Stock Vendido");
    // The second comma is dropped but the digit after it is kept: "-1,5,2" becomes "-1,52".
    teclear(*v, v->txtDesde[3], QStringLiteral("-1,5,2"));
    EXPECT_EQ(v->txtDesde[3]->text(), QStringLiteral("-1,52"));
    // Changing the field turns the same row from a number into a date: its limit becomes 10 and
    // six digits are completed with the century.
    campo(3, "Fecha Ultima Venta");
    EXPECT_EQ(v->txtDesde[3]->maxLength(), 10);
    teclear(*v, v->txtDesde[3], QStringLiteral("010124"));
    EXPECT_EQ(v->txtDesde[3]->text(), QStringLiteral("01-01-2024"));
}

TEST_F(VentanaListados, TickingARowShowsItAndTakesTheFocusOnlyInAPlainList)
{
    frmListados* v = abrir("Clientes");
    // QApplication::focusWidget looks at the active window only, so the window must be active for
    // the focus checks.
    v->activateWindow();
    // isHidden reads the widget's own state, whatever its parents' visibility.
    EXPECT_TRUE(v->txtDesde[1]->isHidden());
    v->chkSeleccion[1]->click();
    EXPECT_FALSE(v->txtDesde[1]->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), v->txtDesde[1]);
    v->chkSeleccion[1]->click();
    EXPECT_TRUE(v->txtDesde[1]->isHidden());

    frmListados* informe = abrir("Clientes", QString(), 8204);
    // The focus starts on the catalogue, so a tick that moved it to the bound would be noticed.
    informe->listaCampos->setFocus();
    informe->chkSeleccion[1]->click();
    EXPECT_FALSE(informe->txtDesde[1]->isHidden());
    EXPECT_NE(QApplication::focusWidget(), informe->txtDesde[1]);

    // While a custom list is being applied the box changes nothing on screen.
    v->ficheropersonalizado = QStringLiteral("lista.ini");
    v->chkSeleccion[2]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. The box ends up ticked,
    // yet its row must stay hidden.
    v->chkSeleccion_Click(2);
    EXPECT_TRUE(v->txtDesde[2]->isHidden());
}

TEST_F(VentanaListados, HeaderClicksSortUpDownUpWithTheirArrow)
{
    clientes();
    frmListados* v = abrir("Clientes");
    elegirEn(*v, {"Codigo", "Razon Social"});
    pulsar(*v, Qt::Key_F5);
    EXPECT_EQ(columna(*v, 1), QStringList({"Bernat Puig", "Ana López", "Carmen Ruiz"}));
    EXPECT_EQ(v->modeloListado().icono(0), 1); // the order field
    // Arrow values of the clicked column: 1 for ascending, 2 for descending; a column without an
    // arrow gives 0. The first click on a new column sorts upwards and each further click turns it
    // round.
    const int arriba[] = {1, 2, 1};
    const QStringList orden[] = {{"Ana López", "Bernat Puig", "Carmen Ruiz"},
                                 {"Carmen Ruiz", "Bernat Puig", "Ana López"},
                                 {"Ana López", "Bernat Puig", "Carmen Ruiz"}};
    for (int i = 0; i < 3; ++i) {
        v->lvListados_ColumnClick(1);
        EXPECT_EQ(v->modeloListado().icono(1), arriba[i]) << i;
        // Only one column carries the arrow, so the order field must lose its own.
        EXPECT_EQ(v->modeloListado().icono(0), 0) << i;
        EXPECT_EQ(columna(*v, 1), orden[i]) << i;
    }
    // Numbers sort by value.
    empresa->insertar("Clientes", {{"Codigo", 10}, {"Razon Social", "Diego"}});
    // Building again reads the new customer and goes back to the order field, ascending. One click
    // on that column therefore turns it to descending: 10, 3, 2, 1. Sorted as text it would be 3,
    // 2, 10, 1.
    pulsar(*v, Qt::Key_F5);
    v->lvListados_ColumnClick(0);
    EXPECT_EQ(columna(*v, 0), QStringList({"10", "3", "2", "1"}));
}

TEST_F(VentanaListados, TheSumsStripTakesItsHeightOnceAndTheCountIsShown)
{
    empresa->insertar("Articulos", {{"Referencia", "A"}, {"Stock", 1.5}});
    empresa->insertar("Articulos", {{"Referencia", "B"}, {"Stock", 2.25}});
    frmListados* v = abrir("Articulos");
    // A fixed size, so the heights compared below change only with the sums strip.
    v->resize(1000, 600);
    elegirEn(*v, {"Referencia", "Stock"});
    v->chkSumas->setChecked(true);
    pulsar(*v, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_FALSE(v->lvSumas->isHidden());
    // 1.5 + 2.25, on the strip's second row, in the same column as Stock in the list and with a
    // decimal comma.
    EXPECT_EQ(v->modeloSumas().texto(1, 1), QStringLiteral("3,75"));
    EXPECT_EQ(v->etiCampo[5]->text(), QStringLiteral("Articulos listados: 2"));
    // Measured with the strip already showing. The next build must not take the strip's height
    // from the list a second time.
    const int alto = v->lvListados->height();
    pulsar(*v, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(v->lvListados->height(), alto);
    EXPECT_EQ(v->lvSumas->height(), 40);
    v->chkSumas->setChecked(false);
    pulsar(*v, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(v->lvSumas->isHidden());
    // Without the strip, the list gets its height back.
    EXPECT_GT(v->lvListados->height(), alto);
}

TEST_F(VentanaListados, AListThatCannotBeBuiltSaysWhy)
{
    clientes();
    frmListados* v = abrir("Clientes");
    // Nothing chosen.
    dialogos().responder(Respuesta::Aceptar);
    pulsar(*v, Qt::Key_F5);
    // An ASSERT, because the lines below index the first question and need it to exist.
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].texto, QStringLiteral("Debe seleccionar algún campo para listar."));
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Listado de Clientes"));
    // A number bound left empty.
    dialogos().reiniciar();
    elegirEn(*v, {"Codigo"});
    // Ticks row 0 and fills only its upper bound, leaving the range half given.
    v->chkSeleccion[0]->click();
    v->txtHasta[0]->setText(QStringLiteral("10"));
    dialogos().responder(Respuesta::Aceptar);
    pulsar(*v, Qt::Key_F5);
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Rellene los Campos de Busqueda")});
    EXPECT_EQ(v->modeloListado().rowCount(), 0);
    // The caption stays without a number when no list was built.
    EXPECT_EQ(v->etiCampo[5]->text(), QStringLiteral("Clientes listados: "));
    // A table the database can no longer read: its cause, not a bound.
    dialogos().reiniciar();
    // Unticks the row, so its bounds can no longer be the reason for the failure.
    v->chkSeleccion[0]->click();
    // The table is renamed under the open window, which has already loaded its fields, so the
    // failure comes when the list is built.
    pruebas::RenombrarTabla(empresa->bd(), empresa->ruta("01.MDB"), "Clientes", "Clientes Viejos");
    dialogos().responder(Respuesta::Aceptar);
    pulsar(*v, Qt::Key_F5);
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_NE(dialogos().preguntas()[0].texto, QStringLiteral("Rellene los Campos de Busqueda"));
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("Clientes")))
        << dialogos().preguntas()[0].texto.toStdString();
    // Puts the name back, so whatever runs afterwards finds the table again.
    pruebas::RenombrarTabla(empresa->bd(), empresa->ruta("01.MDB"), "Clientes Viejos", "Clientes");
}

TEST_F(VentanaListados, AWindowThatCannotLoadClosesItself)
{
    dialogos().responder(Respuesta::Aceptar);
    QPointer<frmListados> v = abrir("Mesas Antiguas");
    QApplication::processEvents();
    QApplication::processEvents();
    // Either outcome will do, hidden or already deleted, because deletion on close is deferred to
    // the event loop.
    EXPECT_TRUE(!v || !v->isVisible());
    EXPECT_EQ(dialogos().preguntas().size(), 1u);

    pruebas::CarpetaTemporal carpeta;
    const QString ruta = carpeta.ruta("malo.ini");
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The table name contains a closing bracket, so the file must be refused, with the name quoted
    // in the message just as the file has it.
    f.write("[Fichero]\r\nTabla=Clientes] ; DROP\r\n");
    // Closed first, so the contents are on disk when the window reads them.
    f.close();
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    QPointer<frmListados> otra = abrir(QString(), QString(), 0, ruta);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(!otra || !otra->isVisible());
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.contains(QStringLiteral("«Clientes] ; DROP»")));
}

TEST_F(VentanaListados, KeysAndToolbarRunTheirCommands)
{
    clientes();
    // Set before abrir, since the window fills its printer box as it opens.
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("Mostrador")}; });
    frmListados* v = abrir("Clientes");
    elegirEn(*v, {"Codigo", "Razon Social"});
    // With the sums on, each copy of the list takes two jobs.
    v->chkSumas->setChecked(true);
    // F5 builds, whatever the modifiers.
    pulsar(*v, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(v->modeloListado().rowCount(), 3);
    // F8 prints the list and its sums, one job per copy.
    v->bdCampo[0]->setText(QStringLiteral("3"));
    pulsar(*v, Qt::Key_F8);
    // Three copies, each made of the list (3 rows) and then its sums (2 rows). Only the sums job
    // carries "fin", as it is the last of its copy.
    EXPECT_EQ(impresiones, QStringList({"3 filas", "2 filas fin", "3 filas", "2 filas fin", "3 filas", "2 filas fin"}));
    // F9 prints the chosen rows; no copies print nothing.
    impresiones.clear();
    v->bdCampo[0]->setText(QStringLiteral("1"));
    pulsar(*v, Qt::Key_F9);
    // The chosen rows go out as a single job without the sums, so that job carries "fin" itself.
    EXPECT_EQ(impresiones, QStringList{"3 filas elegidas fin"});
    impresiones.clear();
    // An empty number of copies counts as none.
    v->bdCampo[0]->setText(QString());
    v->toolListados_ButtonClick(QStringLiteral("impresora"));
    EXPECT_TRUE(impresiones.isEmpty());
    // Ctrl+F is swallowed; Ctrl+S closes.
    QPointer<frmListados> viva = v;
    pulsar(*v, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(viva);
    pulsar(*v, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(!viva || !viva->isVisible());
}

TEST_F(VentanaListados, WithNoPrinterTheListGoesToAPdfAndTheBoxSaysWhere)
{
    clientes();
    frmListados* v = abrir("Clientes");
    // Replaces the recorder with the program's own printing, so the list is really drawn.
    v->imprimir = ImpresionListaPrograma();
    // SetUp reported no printers, so the box is empty and there are no properties to open.
    EXPECT_EQ(v->comImpresora->count(), 0);
    EXPECT_FALSE(v->btnPropiedades->isEnabled());
    elegirEn(*v, {"Codigo", "Razon Social"});
    pulsar(*v, Qt::Key_F5);
    v->bdCampo[0]->setText(QStringLiteral("1"));
    const pruebas::ImpresoSinImpresora impreso = pruebas::ImprimirSinImpresora([&] { pulsar(*v, Qt::Key_F8); });
    // The title, the first and last customers and the count, so a list cut short at either end
    // would fail.
    for (const char* t : {"Listado de Clientes", "Bernat Puig", "Carmen Ruiz", "Clientes listados: 3"})
        EXPECT_TRUE(impreso.texto.contains(QString::fromUtf8(t))) << t << "\n" << impreso.texto.toStdString();
}

TEST_F(VentanaListados, ThePrinterChosenStaysTheProgramsPrinter)
{
    FijarConsultaImpresoras([] { return QStringList{QStringLiteral("Oficina"), QStringLiteral("Mostrador")}; });
    // Set before opening, so the window has a current printer to look for: it must pick the second
    // entry, not simply the first.
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(QStringLiteral("Mostrador")));
    frmListados* v = abrir("Clientes");
    EXPECT_EQ(v->comImpresora->currentText(), QStringLiteral("Mostrador"));
    EXPECT_TRUE(v->btnPropiedades->isEnabled());
    v->comImpresora->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the choice is reported by hand. It must outlast
    // the window, which is closed before the check.
    v->comImpresora_Click();
    v->close();
    EXPECT_EQ(ImpresoraPrograma().nombre(), QStringLiteral("Oficina"));
    // A current printer that is not installed gives way to the first one.
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora(QStringLiteral("Retirada")));
    frmListados* otra = abrir("Clientes");
    EXPECT_EQ(otra->comImpresora->currentIndex(), 0);
    // Nobody picks a printer here: opening the window is enough to make the first installed one
    // the program's printer.
    EXPECT_EQ(ImpresoraPrograma().nombre(), QStringLiteral("Oficina"));
}

TEST_F(VentanaListados, TheTwoCurrenciesBoxNamesThemInTheCompanysOrder)
{
    // With no texts of its own the box uses "Pts." and "Euros", pesetas first when principal is 1
    // and euros first when it is 2. Configured texts are taken as main currency, then second:
    // "Euros" and "Pesetas". Without dual currency the box is hidden, so the null caption skips
    // the text check.
    const struct {
        bool dual;
        int principal;
        const char* textoPrincipal;
        const char* textoSecundaria;
        const char* caption;
    } casos[] = {
        {true, 1, "", "", "Importes en Pts. y Euros"},
        {true, 2, "", "", "Importes en Euros y Pts."},
        {true, 2, "Euros", "Pesetas", "Importes en Euros y Pesetas"},
        {false, 2, "", "", nullptr},
    };
    for (const auto& c : casos) {
        // The globals and settings are changed before abrir, because the window reads them as it
        // opens.
        MonedaDual = c.dual;
        MonedaPrincipal = c.principal;
        GuardarConfiguracion("Opciones", "TextoMonedaPrincipal", QString::fromUtf8(c.textoPrincipal));
        GuardarConfiguracion("Opciones", "TextoMonedaSecundaria", QString::fromUtf8(c.textoSecundaria));
        frmListados* v = abrir("Clientes");
        EXPECT_EQ(v->chkDual->isHidden(), !c.dual);
        if (c.caption) {
            EXPECT_EQ(v->chkDual->text(), QString::fromUtf8(c.caption));
        }
        v->close();
    }
    // The settings and globals outlive the windows, so they are put back by hand for the tests
    // that follow.
    BorrarConfiguracion("Opciones", "TextoMonedaPrincipal");
    BorrarConfiguracion("Opciones", "TextoMonedaSecundaria");
    MonedaPrincipal = 2;
    MonedaDual = false;
}

TEST_F(VentanaListados, TheFilesItWrites)
{
    clientes();
    pruebas::CarpetaTemporal carpeta;
    frmListados* v = abrir("Clientes");
    elegirEn(*v, {"Codigo", "Razon Social"});
    pulsar(*v, Qt::Key_F5);

    // The spreadsheet, in the data folder under the caption, then opened.
    dialogos().responder(Respuesta::Aceptar);
    v->toolListados_ButtonClick(QStringLiteral("Excel"));
    const QString hoja = RutaEnDatos(QStringLiteral("Listado de Clientes.xlsx"));
    EXPECT_EQ(dialogos().textos(), QStringList{TextoListadoExportado(hoja)});
    EXPECT_EQ(abiertos, QStringList{hoja});
    // Read back by another program rather than by the code that wrote it. Four rows: the heading
    // and three customers, so index 2 is the second customer.
    const QJsonArray filas = pruebas::LeerConPython(QStringLiteral("xlsx"), hoja).array();
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas[0].toArray(), QJsonArray({"Codigo", "Razon Social"}));
    EXPECT_EQ(filas[2].toArray(), QJsonArray({2, "Ana López"})); // the code as the number it shows

    // A spreadsheet that cannot be written is told and not opened.
    abiertos.clear();
    dialogos().reiniciar();
    // A folder with the sheet's name makes the writing fail. The earlier file has to go first, or
    // the folder could not be created.
    QFile::remove(hoja);
    ASSERT_TRUE(QDir().mkpath(hoja));
    dialogos().responder(Respuesta::Aceptar);
    v->toolListados_ButtonClick(QStringLiteral("Excel"));
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(abiertos.isEmpty());

    // The text file and the page, where the save dialog says, named after the list.
    dialogos().reiniciar();
    // The answer carries the path that the save dialog returns, so the file goes to the temporary
    // folder.
    dialogos().responder(Respuesta::Aceptar, carpeta.ruta("clientes.txt"));
    v->toolListados_ButtonClick(QStringLiteral("archivo"));
    dialogos().responder(Respuesta::Aceptar, carpeta.ruta("clientes.htm"));
    v->toolListados_ButtonClick(QStringLiteral("web"));
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[0].valorInicial, QStringLiteral("Listado de Clientes.txt"));
    EXPECT_EQ(dialogos().preguntas()[1].valorInicial, QStringLiteral("Listado de Clientes.htm"));
    EXPECT_TRUE(QFile::exists(carpeta.ruta("clientes.txt")));
    EXPECT_TRUE(QFile::exists(carpeta.ruta("clientes.htm")));
    // Saving elsewhere must leave the working directory on the data folder.
    EXPECT_EQ(QDir::currentPath(), QDir(CarpetaDatos()).absolutePath());

    // The definition, saved as a custom list, opens the same list again.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar, carpeta.ruta("mis clientes.ini"));
    v->toolListados_ButtonClick(QStringLiteral("guardar"));
    EXPECT_EQ(dialogos().preguntas()[0].valorInicial, QStringLiteral("Listado de Clientes.ini"));
    // Opened with the file alone: the table and the chosen fields must both come from it.
    frmListados* otra = abrir(QString(), QString(), 0, carpeta.ruta("mis clientes.ini"));
    EXPECT_TRUE(otra->ficheropersonalizado.isEmpty());
    EXPECT_EQ(otra->definicion().elegidosEnOrden(), QStringList({"Codigo", "Razon Social"}));
    // A cancelled dialog writes nothing.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    v->toolListados_ButtonClick(QStringLiteral("archivo"));
    // The three files are the text, the page and the definition saved above; a fourth would mean
    // that the cancelled dialog still wrote something.
    EXPECT_EQ(QDir(carpeta.ruta()).entryList(QDir::Files).size(), 3);
}

TEST_F(VentanaListados, TheKeyboardEditsTheBoundLastLeft)
{
    // Plays the on-screen keyboard: it is handed the bound's current text and returns it with
    // "234" added.
    RegistrarTeclado([](int modelo, const QString& inicial) -> std::optional<QString> {
        EXPECT_EQ(modelo, 2);
        return inicial + QStringLiteral("234");
    });
    frmListados* v = abrir("Articulos");
    v->chkSeleccion[0]->click();
    v->comSeleccion[0]->setCurrentText(QStringLiteral("Stock"));
    v->comSeleccion_Click(0);
    teclear(*v, v->txtDesde[0], QStringLiteral("1"));
    // The bound is remembered after losing the focus, since that is how the keyboard button knows
    // which one to edit.
    EXPECT_EQ(v->campo_activo, v->txtDesde[0]);
    v->btnTeclado_Click();
    QApplication::processEvents();
    // Leaving the bound completes the text the keyboard gave it: "1" becomes "1234" and is then
    // grouped as "1.234".
    v->listaCampos->setFocus();
    EXPECT_EQ(v->txtDesde[0]->text(), QStringLiteral("1.234"));
}

TEST_F(VentanaListados, TheFontChosenDrawsBothListsAndMeasuresTheColumns)
{
    clientes();
    frmListados* v = abrir("Clientes");
    elegirEn(*v, {"Razon Social"});
    pulsar(*v, Qt::Key_F5);
    const int ancho = v->modeloListado().columnas()[0].ancho;
    // Takes the place of the font dialog and doubles the current size, so the change in width is
    // plain to see.
    v->elegirFuente = [](const QFont& actual) -> std::optional<QFont> {
        QFont f = actual;
        f.setPointSizeF(actual.pointSizeF() * 2);
        return f;
    };
    dialogos().responder(Respuesta::Cancelar); // the colour stays
    v->elige_fuente();
    EXPECT_EQ(v->lvSumas->font(), v->lvListados->font());
    // The columns are measured when the list is built, so it is built again before comparing
    // widths.
    pulsar(*v, Qt::Key_F5);
    EXPECT_GT(v->modeloListado().columnas()[0].ancho, ancho);
}

} // namespace
