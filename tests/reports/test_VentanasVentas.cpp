// The line selection window, the daily sales summary, the large-operations
// listing and the articles sold by supplier, offscreen in a 1024×768 main
// window: opened by their registered names with the menus' inputs, their
// builds and totals on screen, the keys, the range rows, the column sort,
// the double click, the prints (the selection through the list print, the
// grids as PDF read back with pdftotext), the files they write read back,
// and what they say when a run cannot be made. With BRV_CAPTURAS set, each
// window is saved there as a picture.

#include "ApoyoListados.h"

#include "apoyo/PantallaPrincipal.h"
#include "apoyo/SinImpresora.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "reports/selection/ventanas/frmSeleccionVentas.h"
#include "reports/ventanas/RegistroInformes.h"
#include "reports/ventanas/frmArticulosVendidosProveedores.h"
#include "reports/ventanas/frmListados347.h"
#include "reports/ventanas/frmParteDiario.h"
#include "schema/ClasesDocumento.h"
#include "ui/dialogs/ModCmnDlg.h"
#include "ui/printing/PrinterFlex.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

using namespace brv;

namespace {

// Ground for windows that live in a main window's work area: company data, a main window, a fixed
// list of printers and the filled registry. Prints are caught by recorders or sent to a PDF, so no
// test needs a real printer.
class VentanasVentas : public pruebas::ConListados {
protected:
    void SetUp() override
    {
        ConListados::SetUp();
        // The main window has to exist before any window is opened by name, since its work area
        // receives them.
        pantalla = std::make_unique<pruebas::PantallaPrincipal>();
        // The machine's own printers are replaced by a single one named PDF, so the results do not
        // depend on where the tests run.
        FijarConsultaImpresoras([] { return QStringList{QStringLiteral("PDF")}; });
        RegistrarVentanasInformes();
    }
    void TearDown() override
    {
        // The main window goes first and takes the windows inside it along, while the hooks and
        // the company data they use are still there.
        pantalla.reset();
        FijarConsultaImpresoras({});
        FijarImpresoraPrograma(nullptr);
        FijarDialogoImpresora({});
        OlvidarVentanas();
        ConListados::TearDown();
    }
    void linea(const QString& clase, int numero, const char* articulo, double cantidad, double precio, int empleado = 0)
    {
        QVariantMap v{{"Numero", numero}, {"Linea", 1},   {"Articulo", articulo},
                      {"Cantidad", cantidad}, {"Precio", precio}, {"IVA", 21}};
        // The employee is written for ticket lines alone, so the argument has no effect on other
        // classes.
        if (clase == QLatin1String("Tickets de Venta"))
            v.insert("Empleado", empleado);
        empresa->insertar(LineaDocumento(clase), v);
    }
    // CORTE: ticket 5, 2 × 24,20 (40,00 without VAT) by employee 3, and
    // invoice 4, 1 × 15,00; TINTE: invoice 4, 2 × 30,00.
    void ventas()
    {
        // The figures the tests look for come from here: quantities 2 + 1 + 2 = 5,00 and amounts
        // 40 + 15 + 60 = 115,00. A ticket's price includes VAT, 24,20 / 1,21 = 20,00, while an
        // invoice's does not.
        empresa->insertar("Articulos", {{"Referencia", "CORTE"}, {"Descripcion", "Corte de pelo"}, {"Familia", 1}});
        empresa->insertar("Articulos", {{"Referencia", "TINTE"}, {"Descripcion", "Tinte"}, {"Familia", 2}});
        empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Ana López"}});
        empresa->insertar("Empleados", {{"Codigo", 3}, {"Nombre", "Marta"}});
        empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 5}, {"Fecha", QDate(2024, 3, 1)}, {"Cliente", 1}, {"Moneda", 2}});
        linea("Tickets de Venta", 5, "CORTE", 2, 24.20, 3);
        empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 4}, {"Fecha", QDate(2024, 3, 4)}, {"Cliente", 1}, {"Moneda", 2}});
        linea("Facturas de Venta", 4, "CORTE", 1, 15);
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 4}, {"Linea", 2}, {"Articulo", "TINTE"},
                                                       {"Cantidad", 2}, {"Precio", 30}, {"IVA", 21}});
    }
    template <class V>
    V* ultima()
    {
        // The last window in the list is taken as the one just opened. The result is null when
        // there is none or when it is of another class, so callers check it before use.
        const QList<QMdiSubWindow*> marcos = pantalla->area->subWindowList();
        return marcos.isEmpty() ? nullptr : qobject_cast<V*>(marcos.last()->widget());
    }
    // Opens the window through the registry with the inputs a menu hands over, then replaces its
    // printing with a recorder. A null result is passed on, and the tests stop on it with
    // ASSERT_TRUE.
    frmSeleccionVentas* seleccion(const QString& tipo, const QString& modelo = QString(), const QString& clase = QString())
    {
        AperturaVentana datos;
        datos.tipo = tipo;
        datos.modeloTexto = modelo;
        datos.clase = clase;
        EXPECT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmSeleccionVentas"), datos));
        QApplication::processEvents();
        auto* v = ultima<frmSeleccionVentas>();
        if (v)
            v->imprimir = [this](const ListaImprimible& l, const QString& titulo, bool solo, const QString& sub1,
                                 const QString&, const QString& cierre1, const QString& cierre2, bool, bool, bool empresa) {
                // Each call adds one entry with title, number of rows, filter line, the two
                // closing sums and the company mark. When just the chosen rows are asked for, only
                // the selected ones are counted. Inside this function empresa is the flag and
                // hides the fixture's member.
                int filas = 0;
                for (const FilaLista& f : l.filas)
                    filas += !solo || f.seleccionada;
                impresiones << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(titulo).arg(filas).arg(sub1, cierre1, cierre2)
                                   .arg(empresa ? "empresa" : "");
            };
        return v;
    }
    static void pulsar(QWidget* v, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The key is sent to this widget, which is given the focus first as it would have with a
        // user.
        v->setFocus();
        QTest::keyClick(v, tecla, mods);
        QApplication::processEvents();
    }
    // The window inside the main window's work area, every button of it a
    // finger's height; its picture when captures are asked for.
    void mirar(QWidget* v, const QString& nombre)
    {
        QApplication::processEvents();
        // A window in the work area has its frame as parent and must fit that area; a free window
        // has no parent and is held to the screen's width.
        QWidget* marco = v->parentWidget() ? v->parentWidget() : v;
        if (qobject_cast<QMdiSubWindow*>(marco))
            EXPECT_TRUE(pantalla->area->viewport()->rect().contains(marco->geometry())) << nombre.toStdString();
        else
            EXPECT_LE(v->frameGeometry().width(), 1024) << nombre.toStdString();
        for (const QAbstractButton* b : v->findChildren<QAbstractButton*>()) {
            // Left out are hidden buttons, those Qt creates for itself, whose names start with
            // qt_, and check boxes, which are buttons to Qt as well.
            if (!b->isVisible() || b->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<const QCheckBox*>(b))
                continue;
            EXPECT_GE(b->height(), 40) << nombre.toStdString() << " " << b->text().toStdString();
            // The button may sit in a tool bar or frame, so its corner is translated to the
            // window's coordinates before checking that it is not cut off.
            EXPECT_TRUE(v->rect().contains(QRect(b->mapTo(v, QPoint(0, 0)), b->size())))
                << nombre.toStdString() << " " << b->text().toStdString();
        }
        const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
        if (!carpeta.isEmpty())
            (qobject_cast<QMdiSubWindow*>(marco) ? static_cast<QWidget*>(&pantalla->principal) : v)
                ->grab()
                .save(QDir(carpeta).filePath(nombre + QStringLiteral(".png")));
    }
    static QString pdfTexto(const QString& pdf)
    {
        QProcess p;
        // The layout option keeps the words of a printed row on one line of text, and the final
        // dash sends the text to standard output, where it is read as UTF-8.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // This also fails when pdftotext cannot be started, so a machine without it shows the
        // reason here.
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static QString leer(const QString& ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        // Latin-1 gives a character for every byte, so reading cannot fail on an accent; the texts
        // the tests look for in these files are plain ASCII.
        return QString::fromLatin1(f.readAll());
    }
    // The grid prints go to a PDF file on the program's printer.
    void imprimirEnPdf(std::function<void(PrinterFlex&, const RejillaFlex&)>& destino, const QString& pdf)
    {
        // Callers set the program's printer back to null after printing and before they read the
        // PDF; keep that order in new tests.
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
        // The printer dialog is answered without being shown, by accepting the printer it
        // proposes.
        FijarDialogoImpresora([](const PropuestaImpresora& p) {
            EleccionImpresora e;
            e.impresora = p.impresora;
            return std::optional<EleccionImpresora>(e);
        });
        destino = [](PrinterFlex& flex, const RejillaFlex& r) {
            // The grid printer's own printer is dropped so that the print goes to the program's,
            // which is the PDF set above.
            flex.Impresora.reset();
            flex.ImprimirFlexGrid(r);
        };
    }

    std::unique_ptr<pruebas::PantallaPrincipal> pantalla;
    // What the recorder of seleccion noted, one entry per print asked for.
    QStringList impresiones;
    // Holds the PDFs and text files of a test and is deleted with the fixture.
    QTemporaryDir carpeta;
};

TEST_F(VentanasVentas, TheMenusInputsSetTheSelectionWindowUp)
{
    // One row per menu command: the three inputs, then the caption, the names of the first two
    // range rows, the heading of the fourth column and the state of the employee box.
    struct Caso {
        const char *tipo, *modelo, *clase;
        const char *caption, *fila0, *fila1, *columna4;
        bool empleados, empleadosActivo;
    };
    // The box is enabled for sales and disabled for purchases, and it comes ticked just when the
    // class is Empleados. The model Familia changes the second range row and leaves the caption
    // alone.
    const Caso casos[] = {
        {"Ventas", "", "", "Selección de Ventas", "Cliente", "Artículo", "Cliente", false, true},
        {"Ventas", "Familia", "", "Selección de Ventas", "Cliente", "Familia", "Cliente", false, true},
        {"Ventas", "", "Empleados", "Tickets por Empleado", "Cliente", "Artículo", "Cliente", true, true},
        {"Compras", "", "", "Selección de Compras", "Prov.", "Artículo", "Proveedor", false, false},
    };
    for (const Caso& c : casos) {
        frmSeleccionVentas* v = seleccion(c.tipo, c.modelo, c.clase);
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->cargado);
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(v->txtSeleccion[0]->text(), QString::fromUtf8(c.fila0));
        EXPECT_EQ(v->txtSeleccion[1]->text(), QString::fromUtf8(c.fila1));
        // Columns count from 0, so section 3 is the fourth column.
        EXPECT_EQ(v->modeloListado().headerData(3, Qt::Horizontal).toString(), QString::fromUtf8(c.columna4));
        EXPECT_EQ(v->chkEmpleados->isChecked(), c.empleados);
        EXPECT_EQ(v->chkEmpleados->isEnabled(), c.empleadosActivo);
        // This field is the number of copies, which starts at 1.
        EXPECT_EQ(v->bdCampo[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(v->etiCampo[5]->text(), QStringLiteral("Registros listados:"));
        mirar(v, QStringLiteral("seleccion-") + QString::fromUtf8(c.caption).replace(' ', '-'));
        // Closed before the next case opens its own, so that the cases do not pile up in the work
        // area.
        v->close();
        QApplication::processEvents();
    }
}

TEST_F(VentanasVentas, F5BuildsTheListWithItsSubtotalsSelectedAndF8F9PrintIt)
{
    ventas();
    frmSeleccionVentas* v = seleccion("Ventas");
    ASSERT_TRUE(v);
    pulsar(v->lvListados, Qt::Key_F5);
    // Three document lines and two subtotals: rows 0 and 1 are CORTE, row 2 its subtotal, row 3
    // TINTE and row 4 its subtotal.
    ASSERT_EQ(v->modeloListado().rowCount(), 5);
    EXPECT_EQ(v->modeloListado().texto(0, 0), QStringLiteral("Tickets de Venta"));
    EXPECT_EQ(v->modeloListado().texto(0, 10), QStringLiteral("40,00"));
    EXPECT_EQ(v->modeloListado().texto(2, 0), QStringLiteral("Subtotal Artículo:"));
    EXPECT_EQ(v->etiNombre[50]->text(), QStringLiteral("5,00"));
    EXPECT_EQ(v->etiNombre[51]->text(), QStringLiteral("115,00"));
    // The count is of lines and leaves the subtotals out; invoice 4 counts twice because it has
    // two lines.
    EXPECT_EQ(v->etiCampo[5]->text(), QStringLiteral("Documentos listados: 3"));
    const QItemSelectionModel* s = v->lvListados->selectionModel();
    // The build leaves the subtotals selected and the lines not, so F9 below prints two rows
    // without anything being chosen by hand.
    EXPECT_TRUE(s->isRowSelected(2, {}));
    EXPECT_TRUE(s->isRowSelected(4, {}));
    EXPECT_FALSE(s->isRowSelected(0, {}));
    mirar(v, QStringLiteral("seleccion-construida"));

    // F8: the whole list, the filter line of row 0 (unticked), the sums.
    v->txtDesde[0]->setText(QStringLiteral("1"));
    pulsar(v->lvListados, Qt::Key_F8);
    // F9: the chosen rows alone, three copies.
    v->bdCampo[0]->setText(QStringLiteral("3"));
    pulsar(v->lvListados, Qt::Key_F9);
    // With 0 copies F8 must print nothing, so no fifth entry appears below.
    v->bdCampo[0]->setText(QStringLiteral("0"));
    pulsar(v->lvListados, Qt::Key_F8);
    // The first entry is F8, with all 5 rows, the filter line and both sums. The three of F9 carry
    // the 2 chosen rows and neither filter nor sums, since those describe the whole list.
    EXPECT_EQ(impresiones, QStringList({"Selección de Ventas|5|Cliente Desde:1 Hasta:|Suma Cantidad: 5,00|Suma Importe: 115,00|",
                                        "Selección de Ventas|2||||", "Selección de Ventas|2||||",
                                        "Selección de Ventas|2||||"}));
}

TEST_F(VentanasVentas, ThePrintedListCarriesItsFilterLineAndSums)
{
    ventas();
    frmSeleccionVentas* v = seleccion("Ventas");
    ASSERT_TRUE(v);
    const QString pdf = carpeta.filePath(QStringLiteral("seleccion.pdf"));
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(pdf));
    // The recorder is swapped for the program's own list print, so that this test covers the way
    // to the page.
    v->imprimir = ImpresionListaPrograma();
    v->lista_por_articulo();
    v->txtDesde[0]->setText(QStringLiteral("1"));
    v->imprime_listado();
    FijarImpresoraPrograma(nullptr);
    const QString texto = pdfTexto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Selección de Ventas"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente Desde:1 Hasta:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Subtotal Artículo:")));
    // Every column on the portrait page, the amounts last.
    EXPECT_TRUE(texto.contains(QStringLiteral("Importe")));
    // The subtotal of CORTE, 40,00 + 15,00.
    EXPECT_TRUE(texto.contains(QStringLiteral("55,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Suma Cantidad: 5,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Suma Importe: 115,00")));
}

TEST_F(VentanasVentas, WithoutAPrinterThePrintedListGoesToAPdf)
{
    ventas();
    frmSeleccionVentas* v = seleccion("Ventas");
    ASSERT_TRUE(v);
    // Here too the real print takes the recorder's place; otherwise nothing would reach a page and
    // there would be no text to look for.
    v->imprimir = ImpresionListaPrograma();
    v->lista_por_articulo();
    const pruebas::ImpresoSinImpresora impreso = pruebas::ImprimirSinImpresora([&] { v->imprime_listado(); });
    for (const char* t : {"Selección de Ventas", "Subtotal Artículo:", "Suma Importe: 115,00"})
        EXPECT_TRUE(impreso.texto.contains(QString::fromUtf8(t))) << t << "\n" << impreso.texto.toStdString();
}

TEST_F(VentanasVentas, TheEmployeeOptionChoosesTheBuildAndRowsShowTheirBoundsWhenTicked)
{
    ventas();
    frmSeleccionVentas* v = seleccion("Ventas", "", "Empleados");
    ASSERT_TRUE(v);
    pulsar(v->lvListados, Qt::Key_F5);
    // By employee, Marta's single ticket line closes its group at row 1. By article the first
    // subtotal comes at row 2, because CORTE has two lines.
    EXPECT_EQ(v->modeloListado().texto(1, 0), QStringLiteral("Subtotal Empleado:"));
    // Unticking the box chooses the other build, which is then made by the next F5.
    v->chkEmpleados->click();
    pulsar(v->lvListados, Qt::Key_F5);
    EXPECT_EQ(v->modeloListado().texto(2, 0), QStringLiteral("Subtotal Artículo:"));

    // Ticking a row shows its bounds with the focus in the first; unticking keeps their text.
    v->show();
    // A widget has the focus only in an active window, so without this the hasFocus check below
    // could not hold.
    QApplication::setActiveWindow(v);
    EXPECT_FALSE(v->txtDesde[4]->isVisibleTo(v));
    v->chkSeleccion[4]->click();
    // isVisibleTo tells whether the field would show together with the window, which separates a
    // hidden row from a window that is not on screen.
    EXPECT_TRUE(v->txtDesde[4]->isVisibleTo(v));
    EXPECT_TRUE(v->txtDesde[4]->hasFocus());
    v->txtDesde[4]->setText(QStringLiteral("2"));
    v->chkSeleccion[4]->click();
    EXPECT_FALSE(v->txtHasta[4]->isVisibleTo(v));
    v->chkSeleccion[4]->click();
    EXPECT_EQ(v->txtDesde[4]->text(), QStringLiteral("2"));
    // Row 4 is already ticked, so these clicks leave rows 1 to 5 open for the picture. The second
    // loop closes the same four, and row 4 stays ticked for the check of its bound further down.
    for (int i : {1, 2, 3, 5})
        v->chkSeleccion[size_t(i)]->click();
    mirar(v, QStringLiteral("seleccion-rangos"));
    for (int i : {1, 2, 3, 5})
        v->chkSeleccion[size_t(i)]->click();
    // Rows 0 and 5 take digits only.
    v->chkSeleccion[0]->click();
    // The text is typed key by key because the field's filter acts on typing: the a is refused and
    // 12 remains. Setting the text in code would go past it.
    QTest::keyClicks(v->txtDesde[0], QStringLiteral("1a2"));
    EXPECT_EQ(v->txtDesde[0]->text(), QStringLiteral("12"));
    // A bound that does not read: the error box, no totals.
    v->txtHasta[0]->setText(QStringLiteral("99"));
    // Row 4 takes letters, so the fault comes up when the list is built and not while typing.
    v->txtHasta[4]->setText(QStringLiteral("x"));
    dialogos().responder(Respuesta::Aceptar);
    v->toolListados_ButtonClick(QStringLiteral("pantalla"));
    // The earlier list is emptied along with its totals, so old figures do not stand beside new
    // bounds.
    EXPECT_EQ(v->modeloListado().rowCount(), 0);
    EXPECT_TRUE(v->etiNombre[51]->text().isEmpty());
    ASSERT_EQ(dialogos().textos().size(), 1);
    // The message quotes the value that could not be read, which tells the user which field to
    // mend.
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("«x»"))) << dialogos().textos()[0].toStdString();
}

TEST_F(VentanasVentas, SortDoubleClickAndTheKeysThatCloseOrDoNothing)
{
    ventas();
    QStringList abiertos;
    // A recorder answers to the document window's name and notes the number and class it is
    // handed, so no document window is needed.
    RegistrarVentana(QStringLiteral("frmFacVentas"), [&abiertos](const AperturaVentana& d) {
        abiertos << d.CodigoBusqueda + QStringLiteral("|") + d.NombreDocumento;
    });
    frmSeleccionVentas* v = seleccion("Ventas");
    ASSERT_TRUE(v);
    v->lista_por_articulo();
    // A subtotal row opens nothing; a line opens its document.
    v->lvListados->setCurrentIndex(v->modeloListado().index(2, 0));
    v->lvListados_DblClick();
    v->lvListados->setCurrentIndex(v->modeloListado().index(1, 0));
    v->lvListados_DblClick();
    EXPECT_EQ(abiertos, QStringList({"4|Facturas de Venta"}));

    // Same column twice: ascending, then descending; another clears the mark.
    v->lvListados_ColumnClick(10);
    // Ascending puts the smallest amount, 15,00, on top; the second click turns the order round
    // and 60,00 comes first.
    EXPECT_EQ(v->modeloListado().texto(0, 10), QStringLiteral("15,00"));
    v->lvListados_ColumnClick(10);
    EXPECT_EQ(v->modeloListado().texto(0, 10), QStringLiteral("60,00"));
    // The heading's mark is 0 for none, 1 for ascending and 2 for descending, and just one column
    // carries it at a time.
    EXPECT_EQ(v->modeloListado().icono(10), 2);
    v->lvListados_ColumnClick(1);
    EXPECT_EQ(v->modeloListado().icono(10), 0);
    EXPECT_EQ(v->modeloListado().icono(1), 1);

    // The guarded pointer turns null if closing deletes the window, so the last check can accept a
    // window that is gone as well as one that is hidden.
    const QPointer<frmSeleccionVentas> viva = v;
    pulsar(v->lvListados, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(viva);
    pulsar(v->lvListados, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(!viva || !viva->isVisible());
}

TEST_F(VentanasVentas, TheTextFileCarriesTheCountLine)
{
    ventas();
    frmSeleccionVentas* v = seleccion("Ventas");
    ASSERT_TRUE(v);
    // Written before any build, so the count line must still have its opening text, without a
    // number.
    const QString antes = carpeta.filePath(QStringLiteral("antes.txt"));
    dialogos().responderTexto(antes);
    v->toolListados_ButtonClick(QStringLiteral("archivo"));
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    // The proposed file name is without the accent that the window's title has.
    EXPECT_EQ(dialogos().preguntas()[0].valorInicial, QStringLiteral("Seleccion de Ventas.txt"));
    EXPECT_TRUE(leer(antes).contains(QStringLiteral("Registros listados:")));
    v->lista_por_articulo();
    const QString despues = carpeta.filePath(QStringLiteral("despues.txt"));
    dialogos().responderTexto(despues);
    v->toolListados_ButtonClick(QStringLiteral("archivo"));
    const QString texto = leer(despues);
    EXPECT_TRUE(texto.contains(QStringLiteral("Documentos listados: 3")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TINTE"))) << texto.toStdString();
    // Cancelled: nothing written.
    dialogos().responder(Respuesta::Cancelar);
    v->toolListados_ButtonClick(QStringLiteral("archivo"));
}

TEST_F(VentanasVentas, TheDailySummaryShowsPrintsAndClearsAFailedRun)
{
    ventas();
    // Sold at 10 with a cost of 15, this line loses 5 on a base of 10, which is the −50,00%
    // expected below.
    empresa->insertar("Cabecera Albaranes de Venta", {{"Numero", 1}, {"Fecha", QDate(2024, 3, 4)}, {"Cliente", 1}});
    empresa->insertar("Lineas Albaranes de Venta", {{"Numero", 1}, {"Linea", 1}, {"Articulo", "TINTE"}, {"Cantidad", 1},
                                                    {"Precio", 10}, {"IVA", 21}, {"Coste", 15}});
    // Built directly and not through the registry, so it is a free window and mirar holds it to
    // the screen's width.
    frmParteDiario v;
    v.TxtFecha->setDate(QDate(2024, 3, 4));
    EXPECT_EQ(v.txtCantidadesDia[3]->text(), QStringLiteral("0"));
    v.show();
    v.cmdMostrar->click();
    // Invoice 4: 15 + 60 = 75,00 base, 90,75 with VAT.
    EXPECT_EQ(v.txtCantidadDia[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(v.txtBasesDia[3]->text(), QStringLiteral("75,00"));
    EXPECT_EQ(v.txtCantidadesDia[3]->text(), QStringLiteral("90,75"));
    // The ticket is of 1 March: on the 4th the day's count is 0 while the month's is 1. Index 2
    // stands for delivery notes, 3 for invoices and 4 for tickets.
    EXPECT_EQ(v.txtCantidadDia[4]->text(), QStringLiteral("0"));
    EXPECT_EQ(v.txtCantidadMes[4]->text(), QStringLiteral("1"));
    // A loss on the delivery note: its percentage on red.
    EXPECT_EQ(v.txtPorcentajeDia[2]->text(), QStringLiteral("-50,00%"));
    EXPECT_TRUE(v.txtPorcentajeDia[2]->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_FALSE(v.txtPorcentajeMes[3]->styleSheet().contains(QStringLiteral("#ff0000")));
    // The grid holds the same base as the day's field, so print and screen agree.
    EXPECT_EQ(v.gridListados()[14][3], QStringLiteral("75,00"));
    mirar(&v, QStringLiteral("parte-diario"));

    const QString pdf = carpeta.filePath(QStringLiteral("parte.pdf"));
    imprimirEnPdf(v.imprimirRejilla, pdf);
    v.btnImprimir->click();
    FijarImpresoraPrograma(nullptr);
    const QString texto = pdfTexto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("PARTE ANUAL, MENSUAL Y DIARIO CORRESPONDIENTE AL 04/03/2024")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("90,75")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Notas")));

    // A table that cannot be read: the error, and no figure left standing.
    pruebas::RenombrarTabla(empresa->bd(), empresa->ruta(QStringLiteral("01.MDB")), "Lineas Tickets de Venta", "Otra");
    dialogos().responder(Respuesta::Aceptar);
    v.cmdMostrar->click();
    EXPECT_EQ(dialogos().textos().size(), 1);
    // The field checked belongs to the invoices, whose tables can still be read: one failed table
    // clears the whole summary, not just its own row.
    EXPECT_TRUE(v.txtBasesDia[3]->text().isEmpty());
    EXPECT_TRUE(v.gridListados().isEmpty());
}

TEST_F(VentanasVentas, TheLargeOperationsListingIsOneWindowForBothSides)
{
    empresa->insertar("Clientes", {{"Codigo", 1}, {"Razon Social", "Ana López"}, {"NIF", "11111111H"}});
    empresa->insertar("Cabecera Facturas de Venta", {{"Numero", 1}, {"Fecha", QDate(2024, 3, 31)}, {"Cliente", 1}, {"Moneda", 2}});
    // With 21% VAT this is 3.005,0592, shown as 3.005,06. That equals the minimum the window
    // proposes, so the test stands right on the limit, where the customer is still listed.
    linea("Facturas de Venta", 1, "CORTE", 1, 2483.52);
    AperturaVentana clientes;
    clientes.tipo = QStringLiteral("Cliente");
    clientes.CompraVenta = QStringLiteral("Venta");
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmListados347"), clientes));
    QApplication::processEvents();
    auto* v = ultima<frmListados347>();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->txtBaseImponible->text(), QStringLiteral("3.005,06"));
    EXPECT_EQ(v->txtAnyo->text(), QStringLiteral("2024"));
    v->toolListados_ButtonClick(QStringLiteral("pantalla"));
    // The heading counts as a row, so one customer makes two.
    ASSERT_EQ(v->gridListados->rowCount(), 2);
    // After the total come four partial amounts. The invoice is of 31 March, the last day of the
    // first quarter, and falls in the first of them.
    EXPECT_EQ(v->celdas()[1], QStringList({"1", "Ana López", "11111111H", "3.005,06", "3.005,06", "0,00", "0,00", "0,00"}));
    mirar(v, QStringLiteral("listados347"));

    // Not a number: said, and the listing stays.
    v->txtBaseImponible->setText(QStringLiteral("tres mil"));
    dialogos().responder(Respuesta::Aceptar);
    v->toolListados_ButtonClick(QStringLiteral("pantalla"));
    // Unlike the selection window, which empties its list on a bad bound, this one keeps the rows
    // it had.
    EXPECT_EQ(v->gridListados->rowCount(), 2);
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].contains(QStringLiteral("tres mil")));
    dialogos().reiniciar();

    // The exports: into the data folder, said, and opened.
    QStringList abiertos;
    v->abrirFichero = [&abiertos](const QString& ruta) { abiertos << ruta; };
    for (const char* clave : {"texto", "web", "excel"}) {
        // Every export reports with a box, so each turn of the loop needs its own answer.
        dialogos().responder(Respuesta::Aceptar);
        v->toolListados_ButtonClick(QString::fromUtf8(clave));
    }
    ASSERT_EQ(abiertos.size(), 3);
    EXPECT_EQ(abiertos[0], RutaEnDatos(QStringLiteral("Listados de Registros - Clientes.txt")));
    EXPECT_TRUE(leer(abiertos[0]).contains(QStringLiteral("3.005,06\t3.005,06")));
    EXPECT_TRUE(abiertos[2].endsWith(QStringLiteral(".xlsx")));
    const QJsonDocument hoja = pruebas::LeerConPython(QStringLiteral("xlsx"), abiertos[2]);
    // The text stops before the accented letter, so the check does not depend on how it is
    // encoded.
    EXPECT_TRUE(hoja.toJson().contains("Ana L")) << hoja.toJson().toStdString();

    // The suppliers' command comes to the same window; its exports have names of their own.
    AperturaVentana proveedores;
    proveedores.tipo = QStringLiteral("Proveedor");
    proveedores.CompraVenta = QStringLiteral("Compra");
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmListados347"), proveedores));
    QApplication::processEvents();
    // The pointer v stays good because the open window is reused and its tipo changed, instead of
    // a second one being made.
    EXPECT_EQ(pantalla->area->subWindowList().size(), 1);
    EXPECT_EQ(v->tipo, QStringLiteral("Proveedor"));
    // The field still holds the text that is not a number, so a value that reads has to go in
    // before the next build.
    v->txtBaseImponible->setText(QStringLiteral("0"));
    v->toolListados_ButtonClick(QStringLiteral("pantalla"));
    EXPECT_EQ(v->celdas()[0][0], QStringLiteral("ID Proveedor"));
    dialogos().responder(Respuesta::Aceptar);
    v->toolListados_ButtonClick(QStringLiteral("texto"));
    EXPECT_EQ(abiertos.last(), RutaEnDatos(QStringLiteral("Listados de Registros - Proveedores.txt")));

    // The page set-up of a printer that is not installed says so.
    dialogos().responder(Respuesta::Aceptar);
    // The fixture's list has PDF as its single printer, so any other name counts as not installed.
    EXPECT_FALSE(VentanaRejillaInforme::Mostrar_Impresora(v, QStringLiteral("Otra")));
    EXPECT_TRUE(dialogos().textos().last().contains(QStringLiteral("«Otra»")));

    // A file that cannot be written opens nothing.
    QDir().mkpath(RutaEnDatos(QStringLiteral("Listados de Registros - Proveedores.htm")));
    // The folder made just above has the export's own name, so the file cannot be created there.
    // The failure is reported with a box and the openings stay at 4: three for customers and one
    // for suppliers.
    dialogos().responder(Respuesta::Aceptar);
    v->toolListados_ButtonClick(QStringLiteral("web"));
    EXPECT_EQ(abiertos.size(), 4);
}

TEST_F(VentanasVentas, TheArticlesSoldBySupplierAskForTheSupplierThenListAndPrint)
{
    empresa->insertar("Proveedores", {{"Codigo", 6}, {"Razon Social", "Cosmética Norte"}});
    empresa->insertar("Articulos", {{"Referencia", "A1"}, {"Proveedor 1", 6}});
    empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 1}, {"Fecha", QDate(2024, 2, 10)}});
    // 2 × 10 less 25% gives the base of 15,00 expected in the listing.
    empresa->insertar("Lineas Tickets de Venta", {{"Numero", 1}, {"Linea", 1}, {"Articulo", "A1"}, {"Descripcion", "Laca"},
                                                  {"Cantidad", 2}, {"Precio", 10}, {"Descuento", 25}});
    AperturaVentana libre;
    libre.libre = true; // as the menu opens it
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmArticulosVendidosProveedores"), libre));
    QApplication::processEvents();
    QList<frmArticulosVendidosProveedores*> ventanas;
    // A free window is not in the work area, so ultima would not find it; it is looked for among
    // the application's top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<frmArticulosVendidosProveedores*>(w))
            ventanas << a;
    ASSERT_EQ(ventanas.size(), 1);
    frmArticulosVendidosProveedores* v = ventanas[0];
    EXPECT_EQ(v->txtFechaInicial->text(), QStringLiteral("01/2/2024"));
    // The proposed range is a whole month, and February 2024 has 29 days. The month is written
    // without a leading zero.
    EXPECT_EQ(v->txtFechaFinal->text(), QStringLiteral("29/2/2024"));
    dialogos().responder(Respuesta::Aceptar);
    v->toolListados_ButtonClick(QStringLiteral("pantalla"));
    // Without a supplier the run stops at the question, and the same button works once the code is
    // filled in.
    ASSERT_EQ(dialogos().textos(), QStringList({"Introduzca un id del proveedor"}));
    v->txtProveedor->setText(QStringLiteral("6"));
    v->toolListados_ButtonClick(QStringLiteral("pantalla"));
    EXPECT_EQ(v->celdas(), QList<QStringList>({{"Referencia", "Descripción", "Cantidad", "Base Imponible"},
                                               {"A1", "Laca", "2", "15,00"},
                                               {"TOTAL", "-", "2", "15,00"}}));
    EXPECT_TRUE(v->gridListados->item(2, 0)->font().bold());
    mirar(v, QStringLiteral("articulos-proveedor"));

    const QString pdf = carpeta.filePath(QStringLiteral("articulos.pdf"));
    imprimirEnPdf(v->imprimirRejilla, pdf);
    v->toolListados_ButtonClick(QStringLiteral("impresora"));
    FijarImpresoraPrograma(nullptr);
    const QString texto = pdfTexto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("6 - Cosmética Norte"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("TOTAL")));
    // Destroying the main window does not reach this free window, so the test closes it itself.
    v->close();
}

} // namespace
