// The print dialog offscreen: its captions and starting copies, the
// conditions and searches typed in it reaching the print seam, a computer
// without printers that still gets its invoice as a PDF file, and the mail
// that carries the PDF written at that moment.

#include "printing/CanalTicket.h"
#include "printing/ApoyoImpresion.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "printing/ventanas/frmImprimirDocumentos.h"
#include "schema/DatosIniciales.h"
#include "ui/TobrelButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace pruebas;
using brv::frmImprimirDocumentos;

namespace {

class DialogoImpresion : public ConEmpresaImpresion {
protected:
    void SetUp() override
    {
        ConEmpresaImpresion::SetUp();
        // The order matters to the tests: the dialog opens on "Oficina", and index 1 is "Almacen".
        brv::FijarConsultaImpresoras([] { return QStringList{"Oficina", "Almacen"}; });
        // The opener only records "verb: target" and reports success. It captures this, so
        // TearDown must remove it before the fixture goes away.
        brv::FijarEjecutarShell([this](const QString& destino, const QString& verbo) {
            abiertos << verbo + ": " + destino;
            return true;
        });
        InsertarFormatoPagina(empresa->bd(), 1, "Facturas de Venta", 5);
        InsertElemento(1, "Cabecera", 1, "Texto Fijo", 2, 1, {{"Texto", "FACTURA"}});
        InsertElemento(1, "Cabecera", 2, "Razon Social Cliente", 2, 2, {});
        InsertElemento(1, "Detalle", 3, "Descripcion", 2, 0, {});
        // Customer 7 carries a copy count and a mail address and customer 8 has neither, so a 3 in
        // the copies box can be traced to this row.
        empresa->insertar("Clientes", {{"Codigo", 7}, {"Razon Social", "Peluqueria Lola"}, {"Copias", 3},
                                       {"E-Mail", "lola@cliente.test"}});
        empresa->insertar("Clientes", {{"Codigo", 8}, {"Razon Social", "Barberia Juan"}});
        // The names serve the "ana" searches: ANA, BANANAS and MARIANA contain it, and only ANA
        // and MARIANA end in it. Two invoices share 31 January so that a date condition finds more
        // than one.
        const std::tuple<int, const char*, QDate, int> facturas[] = {
            {1, "ANA", QDate(2024, 1, 30), 7},     {2, "BANANAS", QDate(2024, 1, 31), 7},
            {3, "MARIANA", QDate(2024, 1, 31), 8}, {4, "O'Brien", QDate(2024, 2, 1), 8},
            {5, "Pedro", QDate(2024, 2, 2), 8},
        };
        for (const auto& [n, nombre, fecha, cliente] : facturas)
            empresa->insertar("Cabecera Facturas de Venta",
                              {{"Numero", n}, {"Razon Social", QString::fromUtf8(nombre)},
                               {"Fecha", QDateTime(fecha, QTime())}, {"Cliente", cliente}, {"Moneda", 2}});
        // Invoice 2 is the only one with a line, which is why the tests that read a PDF's text use
        // it.
        empresa->insertar("Lineas Facturas de Venta", {{"Numero", 2}, {"Linea", 1}, {"Articulo", "C"},
                                                       {"Descripcion", "Corte y peinado"}, {"Cantidad", 1},
                                                       {"Precio", 20}});
        // The ticket belongs to customer 7 as well, so its single copy must come from the kind of
        // document and not from the customer.
        empresa->insertar("Cabecera Tickets de Venta", {{"Numero", 9}, {"Cliente", 7}});
    }
    void TearDown() override
    {
        // The dialog goes first, while the company's database and the stubs it may use still
        // exist.
        d.reset();
        brv::FijarConsultaImpresoras({});
        brv::FijarEjecutarShell({});
        // The attachment and the recipient are globals, and left filled they would be seen by the
        // next test.
        brv::CorreoAdjunto.clear();
        brv::CorreoDestinatario.clear();
        ConEmpresaImpresion::TearDown();
    }
    void InsertElemento(int codigo, const char* ubicacion, int linea, const char* campo, double h, double v,
                        const QVariantMap& mas)
    {
        InsertarElementoFormato(empresa->bd(), codigo, ubicacion, linea, campo, h, v, "DejaVu Sans", mas);
    }
    // The dialog as a window opens it, shown, its prints kept.
    frmImprimirDocumentos& abrir(const QString& tabla, const QString& registro)
    {
        d = std::make_unique<frmImprimirDocumentos>();
        d->tabla = tabla;
        d->CodigoFormato = 1;
        d->CodigoRegistro = registro;
        d->etiFormato2->setText("1 - Factura");
        // Nothing is drawn: each call is noted and reported as printed, so the dialog goes on to
        // its next copy or record. A test that puts its own function here gets no entries in
        // impresos.
        d->imprimir = [this](qint32 formato, qint32 numero, brv::SuperficieImpresion*) {
            impresos.push_back({formato, numero});
            brv::EstadoImpresionDocumento e;
            e.impreso = true;
            return e;
        };
        d->show();
        QApplication::processEvents();
        return *d;
    }
    // The numbers in the order they were sent, with repeats: two copies of invoice 1 give 1, 1.
    std::vector<qint32> numeros() const
    {
        std::vector<qint32> r;
        for (const auto& [formato, numero] : impresos)
            r.push_back(numero);
        return r;
    }
    // Gives empty bytes when the file cannot be opened, so a missing file fails the caller's check
    // on the contents.
    static QByteArray leer(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Saves a picture only when BRV_CAPTURAS names a folder; no check depends on it.
    static void captura(QWidget& w, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
        if (!carpeta.isEmpty())
            w.grab().save(QDir(carpeta).filePath(nombre));
    }
    std::unique_ptr<frmImprimirDocumentos> d;
    // Format and number of each print call. It keeps growing during a test, so one that prints
    // several times and compares each round must clear it in between.
    std::vector<std::pair<qint32, qint32>> impresos;
    QStringList abiertos;
};

TEST_F(DialogoImpresion, TextosControlesYCopiasDelCliente)
{
    frmImprimirDocumentos& v = abrir("Cabecera Facturas de Venta", "1");
    EXPECT_EQ(v.windowTitle(), "Imprimir Facturas de Venta");
    EXPECT_EQ(v.optActual->text(), "Facturas de Venta actual");
    EXPECT_EQ(v.optSeleccion->text(), "Selección de facturas de venta");
    EXPECT_EQ(v.optBusqueda->text(), "Búsqueda de facturas de venta");
    EXPECT_EQ(v.optTodos->text(), "Todas las facturas de venta");
    EXPECT_TRUE(v.optActual->isChecked());
    EXPECT_FALSE(v.frameSeleccion->isEnabled());
    EXPECT_FALSE(v.frameBusqueda->isEnabled());
    EXPECT_EQ(v.etiFormato2->text(), "1 - Factura");
    // Customer 7 wants three copies of an invoice.
    EXPECT_EQ(v.texCopias->text(), "3");
    // The column lists show the second column.
    EXPECT_EQ(v.comCampoBusqueda->currentIndex(), 1);
    EXPECT_EQ(v.comOperador1[0]->count(), 6);
    EXPECT_EQ(v.comOperador2->itemText(1), "O");
    // The printers, the default one (the program's) shown.
    ASSERT_EQ(v.comImpresora->count(), 2);
    EXPECT_EQ(v.comImpresora->currentText(), "Oficina");
    EXPECT_TRUE(v.btnPropiedades->isEnabled());
    // Row 1 alone shows no join; row 0 brings it.
    v.optSeleccion->click();
    EXPECT_TRUE(v.frameSeleccion->isEnabled());
    v.chkSeleccion[1]->click();
    EXPECT_TRUE(v.comCampoSeleccion[1]->isVisible());
    // isVisible() is true only while the window itself is shown, so these checks rely on the
    // show() in abrir.
    EXPECT_FALSE(v.comOperador2->isVisible());
    v.chkSeleccion[0]->click();
    EXPECT_TRUE(v.comOperador2->isVisible());
    v.optBusqueda->click();
    EXPECT_TRUE(v.frameBusqueda->isEnabled());
    EXPECT_TRUE(v.chkBusMayusculas->isEnabled());
    EXPECT_FALSE(v.frameSeleccion->isEnabled());
    // Letters never reach the copies box.
    v.texCopias->clear();
    // Real key events are sent because setText would bypass a validator. Of the four keys only the
    // 7 stays.
    QTest::keyClicks(v.texCopias, "a-7 ");
    EXPECT_EQ(v.texCopias->text(), "7");

    // It fits a 1024 × 768 screen with room for a title bar.
    const QRect pantalla = QApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(v.frameGeometry().width(), pantalla.width());
    // The 30 pixels stand for the title bar: on a screen 768 high the window may take up to 738.
    EXPECT_LE(v.frameGeometry().height() + 30, pantalla.height());
    // Each command shows its edge at rest: the bottom edge of its face is
    // darker than the face just above it.
    for (QWidget* b : std::initializer_list<QWidget*>{v.btnImprimir, v.btnEmail, v.btnWeb, v.btnSalir}) {
        const QImage cara = b->grab().toImage();
        const int x = cara.width() / 2;
        // Compares the last row with the one three rows above it, in the middle column. The edge
        // must be more than 40 grey levels darker: with a face of 200 it has to be below 160.
        EXPECT_LT(qGray(cara.pixel(x, cara.height() - 1)) + 40, qGray(cara.pixel(x, cara.height() - 4)))
            << b->objectName().toStdString();
    }
    captura(v, "frmImprimirDocumentos.png");
}

TEST_F(DialogoImpresion, UnaCopiaParaUnTicketAunqueElClientePidaTres)
{
    frmImprimirDocumentos& v = abrir("Cabecera Tickets de Venta", "9");
    EXPECT_EQ(v.texCopias->text(), "1");
    EXPECT_EQ(v.optTodos->text(), "Todos los tickets de venta");
    v.btnImprimir->click();
    // One pair means one call to the print function: format 1, ticket 9, a single copy.
    EXPECT_EQ(impresos, (std::vector<std::pair<qint32, qint32>>{{1, 9}}));
    EXPECT_EQ(v.etiResultado->text(), "Impreso el nº 9.");
}

TEST_F(DialogoImpresion, LasPropiedadesElegidasValenParaSusImpresiones)
{
    frmImprimirDocumentos& v = abrir("Cabecera Facturas de Venta", "1");
    v.comImpresora->setCurrentIndex(1);
    int vistas = 0;
    // Takes the place of the system's properties window. Turning the page to landscape leaves a
    // mark that can be recognised later on the surface handed to imprimir.
    v.mostrarPropiedades = [&](QPrinter& p) {
        ++vistas;
        p.setPageOrientation(QPageLayout::Landscape);
    };
    v.btnPropiedades->click();
    EXPECT_EQ(vistas, 1);
    bool apaisada = false;
    v.imprimir = [&](qint32, qint32, brv::SuperficieImpresion* s) {
        // True only if a surface arrives, it belongs to "Almacen" and it is wider than tall. Each
        // copy overwrites the value, so the last one decides.
        apaisada = s && s->nombre() == "Almacen" && s->ancho() > s->alto();
        brv::EstadoImpresionDocumento e;
        e.impreso = true;
        return e;
    };
    v.btnImprimir->click();
    EXPECT_TRUE(apaisada);
    // Another printer starts from its own settings.
    v.comImpresora->setCurrentIndex(0);
    // Leaving "Almacen" and coming back must drop the landscape choice, so the next print is
    // upright again.
    v.comImpresora->setCurrentIndex(1);
    v.btnImprimir->click();
    EXPECT_FALSE(apaisada);
}

TEST_F(DialogoImpresion, FechaYApostrofoEscritosEnLasCondiciones)
{
    frmImprimirDocumentos& v = abrir("Cabecera Facturas de Venta", "1");
    v.optSeleccion->click();
    v.chkSeleccion[0]->click();
    v.comCampoSeleccion[0]->setCurrentText("Fecha");
    // The date is typed day first and matches invoices 2 and 3. The comparison lists stay as the
    // dialog opens them.
    QTest::keyClicks(v.texSeleccion[0], "31/01/2024");
    v.chkSeleccion[1]->click();
    v.comCampoSeleccion[1]->setCurrentText("Razon Social");
    // The apostrophe would end a quoted SQL text early if it reached the query unescaped; invoice
    // 4 is found only if it is handled.
    QTest::keyClicks(v.texSeleccion[1], "O'Brien");
    // No invoice meets both conditions, so the result 2, 3, 4 needs them joined by "O".
    v.comOperador2->setCurrentText("O");
    // Replaces the three copies proposed for customer 7, so that each number appears once.
    v.texCopias->setText("1");
    v.btnImprimir->click();
    EXPECT_EQ(numeros(), (std::vector<qint32>{2, 3, 4}));
    EXPECT_EQ(v.etiResultado->text(), "Impresos 3 registros.");
}

TEST_F(DialogoImpresion, BusquedasPorElSelloDeImpresion)
{
    struct Caso {
        const char* nombre;
        const char* texto;
        // A pointer to member lets the table name the radio button before any dialog exists; it is
        // applied to v inside the loop.
        QRadioButton* frmImprimirDocumentos::*posicion;
        bool mayusculas;
        std::vector<qint32> esperados;
    };
    // Each number comes three times, and together, because the box holds the 3 proposed for
    // invoice 1's customer, even for invoice 3 of customer 8. With case respected, lower-case
    // "ana" matches none of the upper-case names.
    const Caso casos[] = {
        {"contiene", "ana", &frmImprimirDocumentos::optBusContiene, false, {1, 1, 1, 2, 2, 2, 3, 3, 3}},
        {"termina", "ana", &frmImprimirDocumentos::optBusTermina, false, {1, 1, 1, 3, 3, 3}},
        {"mayusculas", "ana", &frmImprimirDocumentos::optBusContiene, true, {}},
    };
    frmImprimirDocumentos& v = abrir("Cabecera Facturas de Venta", "1");
    v.optBusqueda->click();
    v.comCampoBusqueda->setCurrentText("Razon Social");
    for (const Caso& c : casos) {
        impresos.clear();
        v.texBusqueda->setText(QString::fromUtf8(c.texto));
        (v.*c.posicion)->click();
        v.chkBusMayusculas->setChecked(c.mayusculas);
        // The answer has to be ready before the click, because a search that finds nothing raises
        // a notice. The other cases prepare none.
        if (c.esperados.empty())
            dialogos().responder(brv::Respuesta::Aceptar);
        v.btnImprimir->click();
        EXPECT_EQ(numeros(), c.esperados) << c.nombre;
    }
    // Exactly one notice over the three cases, so the searches that printed raised none.
    EXPECT_EQ(dialogos().textos(), QStringList{"No hay ningún registro que imprimir con lo elegido."});
}

TEST_F(DialogoImpresion, CopiasQueNoImprimenSeRechazanConSuMotivo)
{
    frmImprimirDocumentos& v = abrir("Cabecera Facturas de Venta", "1");
    // "00" is made of digits only, so a filter on letters would let it through, yet it amounts to
    // zero copies.
    v.texCopias->setText("00");
    dialogos().responder(brv::Respuesta::Aceptar);
    v.btnImprimir->click();
    EXPECT_TRUE(impresos.empty());
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, "Imprimir Facturas de Venta");
    EXPECT_TRUE(dialogos().textos()[0].contains("no se imprime nada"));
    // After the refusal the button must be usable again, so the user can correct the number and
    // retry.
    EXPECT_TRUE(v.btnImprimir->isEnabled());
}

TEST_F(DialogoImpresion, SinImpresoraLaFacturaSaleEnPdf)
{
    // A new company's own invoice format.
    empresa->bd().Execute("DELETE FROM [Campos Impresion Documentos]");
    empresa->bd().Execute("DELETE FROM [Formatos Impresion Documentos]");
    // Supplies the formats in place of the fixture's own, which were just deleted; the test prints
    // with number 2 of these.
    brv::esquema::AnadirDatosIniciales(empresa->bd());
    // Must come before abrir, since the printer list is already filled when it returns.
    brv::FijarConsultaImpresoras([] { return QStringList(); });
    frmImprimirDocumentos& v = abrir("Cabecera Facturas de Venta", "2");
    v.CodigoFormato = 2;
    EXPECT_EQ(v.comImpresora->count(), 0);
    EXPECT_FALSE(v.btnPropiedades->isEnabled());
    EXPECT_EQ(v.etiResultado->text(), brv::TextoSinImpresoraDocumentos());
    // "Imprimir" writes each of the customer's three copies into a PDF file
    // and says, under the number printed, which printer it could not reach
    // and where each file is.
    v.imprimir = {};
    // With imprimir emptied, the dialog uses its real printing instead of the recording stub.
    v.btnImprimir->click();
    EXPECT_TRUE(dialogos().preguntas().empty());
    QStringList copias;
    // The first copy has the plain name and later ones add their number in brackets, so three
    // copies do not overwrite each other.
    for (const char* f : {"Facturas de Venta 2.pdf", "Facturas de Venta 2 (2).pdf", "Facturas de Venta 2 (3).pdf"})
        copias << brv::RutaEnImpresiones(f);
    EXPECT_EQ(v.etiResultado->text(), "Impreso el nº 2, 3 copias de cada uno.\nNo se puede imprimir en la impresora "
                                      "predeterminada: no hay ninguna impresora instalada en este equipo.\nSe han "
                                      "guardado las impresiones en los archivos:\n"
                                          + copias.join('\n'));
    {
        QProcess copia;
        copia.start("pdftotext", {brv::RutaEnImpresiones("Facturas de Venta 2.pdf"), "-"});
        // The pdftotext program has to be installed: waitForFinished also returns false when it
        // cannot be started.
        ASSERT_TRUE(copia.waitForFinished(60000));
        const QString texto = QString::fromUtf8(copia.readAllStandardOutput());
        for (const char* t : {"Peluqueria Lola", "Corte y peinado", "20,00"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    // "Crear PDF" writes the invoice and opens it.
    v.btnWeb->click();
    const QString ruta = brv::RutaEnImpresiones("factura_Borrador_2.pdf");
    // The list holds this one entry, which also shows that the three files written by "Imprimir"
    // were not opened.
    EXPECT_EQ(abiertos, QStringList{"open: " + ruta});
    EXPECT_EQ(v.ficheroPdf(), ruta);
    EXPECT_TRUE(v.etiResultado->text().contains(ruta));
    captura(v, "frmImprimirDocumentos-pdf.png");
    QProcess p;
    p.start("pdftotext", {ruta, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Salon Centro", "Borrador", "31-01-2024", "Peluqueria Lola", "Corte y peinado", "20,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // QFile::copy does not overwrite, so an earlier capture in that folder has to be removed to
    // get a new one.
    if (!qEnvironmentVariable("BRV_CAPTURAS").isEmpty())
        QFile::copy(ruta, QDir(qEnvironmentVariable("BRV_CAPTURAS")).filePath("factura-sin-impresora.pdf"));
}

TEST_F(DialogoImpresion, ElCorreoLlevaElPdfHechoEntoncesNuncaUnoAnterior)
{
    const QString ruta = brv::RutaEnImpresiones("factura_Borrador_2.pdf");
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        // Leaves a file under the very name the dialog will use. Its text does not begin with
        // "%PDF", so finding it attached would fail the check below.
        viejo.write("un PDF de ayer");
    }
    frmImprimirDocumentos& v = abrir("Cabecera Facturas de Venta", "2");
    QString adjunto, destinatario;
    QByteArray contenido;
    // Reads the globals and the file at the moment the mail would open, which proves the PDF was
    // already written by then.
    v.abrirCorreo = [&] {
        adjunto = brv::CorreoAdjunto;
        destinatario = brv::CorreoDestinatario;
        contenido = leer(adjunto);
    };
    v.btnEmail->click();
    EXPECT_EQ(adjunto, ruta);
    // The address comes from customer 7, the customer of invoice 2.
    EXPECT_EQ(destinatario, "lola@cliente.test");
    EXPECT_TRUE(contenido.startsWith("%PDF")) << contenido.left(20).toStdString();
    // The page for a mail reader is written too.
    EXPECT_TRUE(QFile::exists(brv::RutaEnImpresiones("factura2.htm")));

    // With no format to draw it, no mail is prepared.
    bool abierto = false;
    v.abrirCorreo = [&] { abierto = true; };
    v.CodigoFormato = 99;
    dialogos().responder(brv::Respuesta::Aceptar);
    v.btnEmail->click();
    EXPECT_FALSE(abierto);
    // value(0) gives an empty text when no notice appeared, so the check fails instead of reading
    // past the end of the list.
    EXPECT_TRUE(dialogos().textos().value(0).contains("No existe el formato de impresión 99"));
}

// Customers are not a printable document: the dialog still opens, says so in its result label
// without a message box, and leaves the column lists empty.
TEST_F(DialogoImpresion, UnaTablaAjenaSeDiceUnaVezYNoListaNada)
{
    frmImprimirDocumentos& v = abrir("Clientes", "7");
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_TRUE(v.etiResultado->text().contains("no es ninguna de las tablas"));
    EXPECT_EQ(v.comCampoBusqueda->count(), 0);
    EXPECT_EQ(v.comCampoSeleccion[0]->count(), 0);
}

TEST_F(DialogoImpresion, LaPeticionDeUnaVentanaAbreElDialogo)
{
    // A window's print request reaches the dialog, which the test closes at once.
    brv::RegistrarDialogoImpresion();
    QString titulo;
    // Queued before the request because ImprimirDocumento does not return until the dialog is
    // closed; the timer fires in the dialog's own event loop. The window is searched for among the
    // top-level ones since the test holds no pointer to it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<frmImprimirDocumentos*>(w); dlg && dlg->isVisible()) {
                // The texts are copied before the click on Salir, while the dialog certainly still
                // exists.
                titulo = dlg->windowTitle() + " | " + dlg->etiFormato2->text() + " | " + dlg->texCopias->text();
                dlg->btnSalir->click();
            }
    });
    brv::PeticionImpresionDocumento p;
    p.tabla = "Cabecera Facturas de Venta";
    p.CodigoFormato = 1;
    p.CodigoRegistro = "1";
    p.etiFormato2 = "1 - Factura";
    brv::ImprimirDocumento(p);
    // The registration is process-wide, so it is removed to keep later tests from opening a real
    // dialog.
    brv::RegistrarImpresorDocumentos({});
    EXPECT_EQ(titulo, "Imprimir Facturas de Venta | 1 - Factura | 3");
}

} // namespace
