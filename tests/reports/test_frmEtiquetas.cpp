// The label window and the sheet options window offscreen inside a
// 1024×768 main window: opened by the menus' name in each of the seven
// modes, the defaults, the currency caption, the key filters, the lookups
// beside a code, the keys that close the window and the folder it keeps,
// the print button's checks and runs (read back from the PDF), the button
// held while a document run yields, the bank-file mode handing over to its
// writer, and the options window's fields, spin buttons, accept and cancel.

#include "ApoyoEtiquetas.h"

#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Rutas.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/print/Impresoras.h"
#include "platform/print/Superficie.h"
#include "platform/settings/Configuracion.h"
#include "reports/labels/OpcionesEtiquetas.h"
#include "reports/labels/ventanas/frmEtiquetas.h"
#include "reports/labels/ventanas/frmOpcionesEtiquetas.h"
#include "reports/ventanas/RegistroInformes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace brv;

namespace {

// Puts a main window, an empty printer list and the registered report windows on top of the label
// fixture, so the window is opened through the registry, as the menus do. The tests then drive its
// widgets directly and read the results from the widgets, the recorded dialogs, the settings or
// the PDF. Cases that loop close their window and flush its deletion before opening the next.
class VentanaEtiquetas : public pruebas::ConEtiquetas {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the main window lives entirely
        // inside its lifetime.
        ConEtiquetas::SetUp();
        pantalla = std::make_unique<pruebas::PantallaPrincipal>();
        // An empty printer list keeps the outcome independent of the printers installed on the
        // machine that runs the tests.
        FijarConsultaImpresoras([] { return QStringList(); });
        RegistrarVentanasInformes();
        // Closing a label window stores this folder, so a value left by an earlier test would
        // otherwise show up as the one proposed here.
        BorrarConfiguracion(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"));
    }
    void TearDown() override
    {
        // Several tests end with their label window still open. Dropping the main window first
        // takes that window with it while the registry and the base fixture are still there.
        pantalla.reset();
        // An empty function takes the place of the one given in SetUp.
        FijarConsultaImpresoras({});
        OlvidarVentanas();
        // The bank test registers a function that refers to a vector local to its body. That
        // vector is gone by now, so the function must not stay registered.
        RegistrarDiscoNorma19({});
        ConEtiquetas::TearDown();
    }
    // The window as the menus open it, shown inside the main window.
    frmEtiquetas* abrir(const QString& tabla, const QString& documento = {}, const QString& numero = {})
    {
        // The table picks the mode. Document and number are left out for the range modes and
        // filled in together for a document run, such as "Facturas de Compra" and "12".
        AperturaVentana a;
        a.tabla = tabla;
        a.NombreDocumento = documento;
        a.NumeroDocumento = numero;
        // The name is found only because SetUp registered the report windows; opening by name also
        // covers that registration.
        EXPECT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmEtiquetas"), a));
        QApplication::processEvents();
        // Creation order puts the newest frame last, whichever one happens to be active, so the
        // frame just opened is the one taken.
        const QList<QMdiSubWindow*> marcos = pantalla->area->subWindowList(QMdiArea::CreationOrder);
        QMdiSubWindow* marco = marcos.isEmpty() ? nullptr : marcos.last();
        // The cast gives null if the newest frame holds some other kind of window. ASSERT cannot
        // be used in a function that returns a value, so callers check the pointer again with
        // ASSERT_TRUE before using it.
        auto* v = marco ? qobject_cast<frmEtiquetas*>(marco->widget()) : nullptr;
        EXPECT_TRUE(v);
        return v;
    }
    // Types into a field and leaves it, as the user does.
    static void teclear(QLineEdit* campo, const QString& texto)
    {
        // The current text is selected so that typing replaces it: in the copies field, which
        // starts at "1", typing "a2" must leave "2" and not "12". Key events are sent one by one
        // because setText would go past the key filter.
        campo->setFocus();
        QApplication::processEvents();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
    }
    // The argument is the widget that receives the focus, not the one being left. Moving the focus
    // there is what makes the previous field run its leaving step.
    static void salirDe(QWidget* destino)
    {
        destino->setFocus();
        QApplication::processEvents();
    }
    // The window as a salon sees it: inside the main window's area, every
    // button a finger can press, no caption cut. Saved as a picture when
    // BRV_CAPTURAS names a folder.
    void mirar(frmEtiquetas* v, const QString& nombre)
    {
        // The parent is the MDI frame, whose geometry is given in viewport coordinates. That is
        // why the area to compare with starts at 0,0 and takes just the viewport's size.
        QWidget* marco = v->parentWidget();
        const QRect area(QPoint(0, 0), pantalla->area->viewport()->size());
        EXPECT_TRUE(area.contains(marco->geometry())) << nombre.toStdString();
        // Visibility is asked relative to the window, so the controls that the mode hides are left
        // out of the size check.
        for (QPushButton* b : v->findChildren<QPushButton*>())
            if (b->isVisibleTo(v))
                EXPECT_GE(b->height(), 40) << b->objectName().toStdString();
        // A label narrower than its minimum size hint would cut its caption. Labels without text
        // have nothing to cut and are skipped.
        for (QLabel* l : v->findChildren<QLabel*>())
            if (l->isVisibleTo(v) && !l->text().isEmpty())
                EXPECT_GE(l->width(), l->minimumSizeHint().width()) << l->text().toStdString();
        // The picture takes in the whole main window, so it also shows where the label window
        // sits. Without the variable nothing is saved and the checks above still run.
        if (const QByteArray carpeta = qgetenv("BRV_CAPTURAS"); !carpeta.isEmpty())
            pantalla->principal.grab().save(QDir(QString::fromLocal8Bit(carpeta)).filePath(nombre + ".png"));
    }

    std::unique_ptr<pruebas::PantallaPrincipal> pantalla;
};

TEST_F(VentanaEtiquetas, CadaModoSeDisponeAlAbrirseConSusValoresIniciales)
{
    // One row per way of opening the window, with what has to be on screen. The four flags stand
    // for the model band, the shipping data box, the lines field and the bank controls.
    struct Caso {
        const char* tabla;
        const char* documento;
        const char* numero;
        const char* titulo;
        const char* desde; // caption of the from-row; "" when the rows are hidden
        int largo;
        bool modelos, envio, lineas, banco;
        const char* boton;
    };
    // Eight rows for seven modes: "Articulos" comes twice, the second time for purchase invoice
    // 12, where the from and to rows give way to a heading that names the document.
    const Caso casos[] = {
        {"Articulos", "", "", "Etiquetas de Artículos", "Desde Referencia:", 13, true, false, false, false, "&Imprimir"},
        {"Clientes", "", "", "Etiquetas de Clientes", "Desde Código:", 6, false, true, false, false, "&Imprimir"},
        {"Proveedores", "", "", "Etiquetas de Proveedores", "Desde Código:", 6, false, false, false, false, "&Imprimir"},
        {"Empleados", "", "", "Etiquetas de Empleados", "Desde Código:", 6, false, false, false, false, "&Imprimir"},
        {"Representantes", "", "", "Etiquetas de Representantes", "Desde Código:", 6, false, false, false, false, "&Imprimir"},
        {"Solo", "", "", "Etiquetas", "", 6, false, false, true, false, "&Imprimir"},
        {"Recibos de Clientes", "", "", "Disco para Bancos según norma 19", "Desde Recibo Nº:", 6, false, false, false, true,
         "&Procesar"},
        {"Articulos", "Facturas de Compra", "12", "Etiquetas de Artículos", "", 13, true, false, false, false, "&Imprimir"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.documento);
        frmEtiquetas* v = abrir(QString::fromUtf8(c.tabla), QString::fromUtf8(c.documento), QString::fromUtf8(c.numero));
        ASSERT_TRUE(v);
        EXPECT_TRUE(v->CargaCorrecta);
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.titulo));
        // Looks at the first character of the caption: an empty one means that the range rows must
        // be hidden. The length in such a row is then not compared.
        const bool rangos = *c.desde != 0;
        EXPECT_EQ(v->bdCampo[1]->isVisibleTo(v), rangos);
        if (rangos) {
            EXPECT_EQ(v->etiCampo[1]->text(), QString::fromUtf8(c.desde));
            EXPECT_EQ(v->bdCampo[1]->maxLength(), c.largo);
        }
        EXPECT_EQ(v->bandaModelos->isVisibleTo(v), c.modelos);
        EXPECT_EQ(v->chkDatosEnvio->isVisibleTo(v), c.envio);
        EXPECT_EQ(v->bdCampo[6]->isVisibleTo(v), c.lineas);
        EXPECT_EQ(v->comEstado->isVisibleTo(v), c.banco);
        // In bank mode the folder and the receipt state are shown, while the copies field and the
        // options button are hidden. One flag therefore checks both halves of the exchange.
        EXPECT_EQ(v->bdCampo[5]->isVisibleTo(v), c.banco);
        EXPECT_EQ(v->bdCampo[0]->isVisibleTo(v), !c.banco);
        EXPECT_EQ(v->btnOpciones->isVisibleTo(v), !c.banco);
        EXPECT_EQ(v->btnImprimir->text(), QString::fromUtf8(c.boton));
        // The defaults.
        EXPECT_EQ(v->bdCampo[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(v->bdCampo[3]->text(), QStringLiteral("1"));
        EXPECT_EQ(v->bdCampo[4]->text(), QStringLiteral("1"));
        EXPECT_EQ(v->comPVP2->currentText(), QStringLiteral("PVP1 con IVA"));
        EXPECT_EQ(v->comPVP3->currentText(), QStringLiteral("PVP1 con IVA"));
        EXPECT_EQ(v->comPVP2->count(), 10);
        EXPECT_EQ(v->comEstado->currentText(), QStringLiteral("Todos"));
        EXPECT_TRUE(v->optModelo2->isChecked());
        // The focus in the first field of the mode.
        QApplication::processEvents();
        // The lines mode starts in field 6 and the range modes in field 1. A document run has no
        // range to fill in, so its focus is not checked.
        if (*c.documento == 0)
            EXPECT_EQ(QApplication::focusWidget(), c.lineas ? v->bdCampo[6] : v->bdCampo[1]);
        if (*c.documento != 0) {
            // With a document, the second caption becomes a bold heading instead of a range
            // caption. The plural table name turns singular in it: "Facturas de Compra" gives
            // "Factura de Compra", followed by the number.
            EXPECT_EQ(v->etiCampo[2]->text(), QStringLiteral("Etiquetas del Factura de Compra número 12"));
            EXPECT_TRUE(v->etiCampo[2]->font().bold());
        }
        // The first eight letters of the document keep the two article pictures apart:
        // "etiquetas-Articulos" and "etiquetas-ArticulosFacturas".
        mirar(v, QStringLiteral("etiquetas-") + QString::fromUtf8(c.tabla) + QString::fromUtf8(c.documento).left(8));
        // Setting the mode afterwards changes nothing on screen.
        v->tabla = QStringLiteral("Solo");
        QApplication::processEvents();
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.titulo));
        v->close();
        QApplication::processEvents();
        // A closed frame is deleted later, through a posted event that processEvents does not
        // deliver here. Sending it by hand makes sure that the old window is gone before the next
        // row opens its own.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaEtiquetas, LaCasillaDeLasDosMonedasNombraPrimeroLaDeLaEmpresa)
{
    // Main currency, dual flag and the two configured names, with the caption they must produce.
    struct Caso {
        int moneda;
        bool dual;
        const char* principal;
        const char* secundaria;
        const char* texto;
    };
    // Without configured names the caption follows the main currency: 1 puts Pesetas first, 2 puts
    // Euros first. The last row shows that configured names win over both, giving "Soles y
    // Dolares".
    const Caso casos[] = {
        {1, true, "", "", "&Precios en Pesetas y Euros"},
        {2, false, "", "", "&Precios en Euros y Pesetas"},
        {2, true, "Soles", "Dolares", "&Precios en Soles y Dolares"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Globals and settings have to be in place before the window opens, since the caption and
        // the tick are checked right after opening.
        MonedaPrincipal = c.moneda;
        MonedaDual = c.dual;
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaPrincipal"), QString::fromUtf8(c.principal));
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("TextoMonedaSecundaria"), QString::fromUtf8(c.secundaria));
        frmEtiquetas* v = abrir(QStringLiteral("Recibos de Clientes"));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->chkDual->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(v->chkDual->isChecked(), c.dual);
        // This label depends on the currency number alone. In the third row it still reads "Euros"
        // although the check box says "Soles".
        EXPECT_EQ(v->etiNombre[0]->text(), c.moneda == 1 ? QStringLiteral("Pesetas") : QStringLiteral("Euros"));
        v->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Settings and currency globals outlive the window, so both are put back for the tests that
    // follow.
    BorrarConfiguracion(QStringLiteral("Opciones"));
    pruebas::FijarEurosYPesetas();
}

TEST_F(VentanaEtiquetas, LosCodigosAdmitenCifrasYLasReferenciasCualquierLetra)
{
    // Client 1 and article ab-1 are the records that the found cases rely on; code 7 and reference
    // zz are left out on purpose, to get the "not found" text.
    clientes({{1, "Lola"}});
    articulo(QStringLiteral("ab-1"), QStringLiteral("Champú"), 5);
    struct Caso {
        const char* tabla;
        int campo;
        const char* tecleado;
        const char* queda;
        const char* nombre; // beside the code once left; nullptr: not looked at
    };
    // Client codes and copies drop letters, so "1x" leaves "1" and "b4" leaves "4". An article
    // reference keeps letters and dashes, so "ab-1" stays whole.
    const Caso casos[] = {
        {"Clientes", 1, "1x", "1", "Lola"},
        {"Clientes", 2, "7", "7", " ¡¡ NO EXISTE !! "},
        {"Clientes", 0, "a2", "2", nullptr},
        {"Articulos", 1, "ab-1", "ab-1", "Champú"},
        {"Articulos", 2, "zz", "zz", " ¡¡ NO EXISTE !! "},
        {"Articulos", 3, "b4", "4", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabla) + " " + c.tecleado);
        frmEtiquetas* v = abrir(QString::fromUtf8(c.tabla));
        ASSERT_TRUE(v);
        teclear(v->bdCampo[c.campo], QString::fromUtf8(c.tecleado));
        // The name is looked up when the code is left. Field 4 is not typed into by any row, so
        // going there is a real change of focus each time.
        salirDe(v->bdCampo[4]);
        EXPECT_EQ(v->bdCampo[c.campo]->text(), QString::fromUtf8(c.queda));
        if (c.nombre)
            EXPECT_EQ(v->etiNombre[c.campo]->text(), QString::fromUtf8(c.nombre));
        v->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaEtiquetas, LaBusquedaDeCadaModoDevuelveSusCamposYLaPistaNombraLaTabla)
{
    clientes({{1, "Lola"}});
    struct Caso {
        const char* tabla;
        const char* campo1;
        const char* campo2;
        bool actualiza;
    };
    const Caso casos[] = {
        {"Articulos", "Referencia", "Descripcion", false},
        {"Clientes", "Codigo", "Razon Social", false},
        {"Proveedores", "Codigo", "Razon Social", false},
        {"Empleados", "Codigo", "Nombre", true},
        {"Recibos de Clientes", "Numero Recibo", "Importe", false},
    };
    // The search function below refers to this vector, so it has to be unregistered before the
    // vector goes out of scope at the end of the test.
    std::vector<PeticionBusqueda> pedidas;
    // Stands in for the search window: it records what was asked and answers at once as if the
    // user had picked code 1, "Lola".
    RegistrarBuscador([&](const PeticionBusqueda& p) {
        pedidas.push_back(p);
        return ResultadoBusqueda{true, QStringLiteral("1"), QStringLiteral("Lola")};
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        pedidas.clear();
        frmEtiquetas* v = abrir(QString::fromUtf8(c.tabla));
        ASSERT_TRUE(v);
        v->bdCampo[1]->setFocus();
        // The hint is read from the status bar after a short wait, not straight after the focus
        // arrives, to give it time to appear.
        QTest::qWait(300);
        EXPECT_EQ(MensajeEstado(), QStringLiteral("  F4 Buscar ") + QString::fromUtf8(c.tabla));
        QTest::keyClick(v->bdCampo[1], Qt::Key_F4);
        QApplication::processEvents();
        // Exactly one search per key press. ASSERT stops the test here because the checks below
        // read the first element.
        ASSERT_EQ(pedidas.size(), 1u);
        EXPECT_EQ(pedidas[0].tabla, QString::fromUtf8(c.tabla));
        EXPECT_EQ(pedidas[0].Campo1, QString::fromUtf8(c.campo1));
        EXPECT_EQ(pedidas[0].Campo2, QString::fromUtf8(c.campo2));
        // Employees are the one table in these rows that asks the search with this flag set.
        EXPECT_EQ(pedidas[0].Actualiza, c.actualiza);
        EXPECT_EQ(v->bdCampo[1]->text(), QStringLiteral("1"));
        // The focus moved on and the name was looked up again.
        EXPECT_NE(QApplication::focusWidget(), v->bdCampo[1]);
        // Checked for clients alone, as client 1 is the record this test created. The name beside
        // the code must come from the lookup after the value was written into the field.
        if (QLatin1String(c.tabla) == QLatin1String("Clientes"))
            EXPECT_EQ(v->etiNombre[1]->text(), QStringLiteral("Lola"));
        // The hint belongs to the range field, so it must disappear once the focus has moved on.
        EXPECT_TRUE(MensajeEstado().isEmpty());
        v->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RegistrarBuscador({});
}

TEST_F(VentanaEtiquetas, LasTeclasCierranLaVentanaYEstaGuardaLaCarpetaDelBanco)
{
    struct Caso {
        const char* nombre;
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        bool cierra;
    };
    // The modifiers have to match exactly: Ctrl+S closes, but the same key with Shift added does
    // not. F4 and Enter are pressed in the copies field, where neither may close the window.
    const Caso casos[] = {
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, true},
        {"Ctrl+Mayús+S", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        {"F4 en las copias", Qt::Key_F4, Qt::NoModifier, false},
        {"Intro", Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Cleared again for each row, because a window closed in the row before has stored the
        // folder and its value would let this check pass without a new save.
        BorrarConfiguracion(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco"));
        // The guarded pointer turns null when the window is destroyed, which is how the test tells
        // a closed window from one still open.
        QPointer<frmEtiquetas> v = abrir(QStringLiteral("Clientes"));
        ASSERT_TRUE(v);
        v->bdCampo[0]->setFocus();
        QApplication::processEvents();
        QTest::keyClick(v->bdCampo[0], c.tecla, c.mods);
        QApplication::processEvents();
        // The pending deletion must be delivered before the pointer is looked at; otherwise a
        // window that did close could still seem alive.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(v.isNull(), c.cierra);
        // Enter moves on to the next field.
        if (c.tecla == Qt::Key_Return)
            EXPECT_NE(QApplication::focusWidget(), v->bdCampo[0]);
        if (c.cierra) {
            // The folder proposed (the data folder, when none was kept) is kept for next time.
            EXPECT_EQ(LeerConfiguracion(QStringLiteral("Empresa"), QStringLiteral("CarpetaBanco")), CarpetaDatos());
        } else {
            // The key left the window open, so it is closed by hand and the next row starts
            // without it.
            v->close();
            QApplication::processEvents();
        }
    }
    // No search was asked by F4 outside the range fields, nor anything else.
    EXPECT_TRUE(dialogos().textos().isEmpty());
}

TEST_F(VentanaEtiquetas, ElBotonDeImprimirCompruebaElRangoYLasCopiasAntesDeImprimir)
{
    clientes({{1, "Uno"}, {2, "Dos"}, {3, "Tres"}});
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* copias;
        const char* mensaje; // "" prints
        int etiquetas;
    };
    // Each refused row breaks one rule: no start, no end, an end below the start (20 to 10) and no
    // copies. The last row prints clients 1 to 3 twice, 3 × 2 = 6 labels.
    const Caso casos[] = {
        {"", "3", "1", "Desde Código:. Campo a rellenar obligatorio.", 0},
        {"1", "", "1", "Hasta Código:. Campo a rellenar obligatorio.", 0},
        {"20", "10", "1", "El número final ha de ser mayor que el número inicial.", 0},
        {"1", "3", "", "El número de copias ha de estar entre 1 y 99.", 0},
        {"1", "3", "2", "", 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + "-" + c.hasta + " x" + c.copias);
        // Messages pile up over the test, so they are cleared to let each row count its own.
        dialogos().reiniciar();
        // The buffer has to be closed before its data can be replaced, then opened again for
        // writing. With a new PDF surface on top, pages of an earlier row cannot be counted in
        // this one.
        destino.close();
        destino.setData(QByteArray());
        destino.open(QIODevice::WriteOnly);
        FijarImpresoraPrograma(SuperficieImpresion::EnPdf(&destino, QPageSize(QPageSize::A4)));
        frmEtiquetas* v = abrir(QStringLiteral("Clientes"));
        ASSERT_TRUE(v);
        v->bdCampo[1]->setText(QString::fromUtf8(c.desde));
        v->bdCampo[2]->setText(QString::fromUtf8(c.hasta));
        v->bdCampo[0]->setText(QString::fromUtf8(c.copias));
        // The answer is queued before the click because the message is shown, and answered, inside
        // the click itself. The row that prints queues none, as no message is expected.
        if (*c.mensaje)
            dialogos().responder(Respuesta::Aceptar);
        v->btnImprimir->click();
        QApplication::processEvents();
        if (*c.mensaje) {
            ASSERT_EQ(dialogos().textos().size(), 1);
            EXPECT_EQ(dialogos().textos().front(), QString::fromUtf8(c.mensaje));
            // A refusal must come before the document is started: not even an empty PDF may be
            // written.
            EXPECT_TRUE(pdf().isEmpty());
        } else {
            EXPECT_TRUE(dialogos().textos().isEmpty());
            EXPECT_EQ(paginas(), 1);
            int nombres = 0;
            // Each label carries its client's name once, so counting the three names among the
            // PDF's words gives the number of labels printed.
            for (const pruebas::PalabraPdf& p : palabras())
                nombres += p.texto == QLatin1String("Uno") || p.texto == QLatin1String("Dos") || p.texto == QLatin1String("Tres");
            EXPECT_EQ(nombres, c.etiquetas);
        }
        // Holds for both outcomes: the button must be usable again after a refusal as well as
        // after a finished run.
        EXPECT_TRUE(v->btnImprimir->isEnabled());
        v->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// On a computer without any printer the list offers the PDF printer alone,
// and a sheet of labels goes to a new PDF file of the data folder; the user
// is told which printer could not print and where the file is.
TEST_F(VentanaEtiquetas, SinImpresorasLaHojaSaleEnUnPdfDeLaCarpetaDeDatos)
{
    clientes({{1, "Uno"}, {2, "Dos"}});
    FijarImpresoraPrograma(SuperficieImpresion::EnImpresora()); // the default printer, which is not there
    frmEtiquetas* v = abrir(QStringLiteral("Clientes"));
    ASSERT_TRUE(v);
    ASSERT_EQ(v->comImpresora->count(), 1);
    EXPECT_EQ(v->comImpresora->currentText(), QStringLiteral("Archivo PDF"));
    // The lone PDF entry has no printer properties to open.
    EXPECT_FALSE(v->btnPropiedades->isEnabled());
    mirar(v, QStringLiteral("etiquetas_sin_impresoras"));
    const QString ruta = RutaEnDatos(QStringLiteral("Impresiones/Etiquetas de Clientes.pdf"));
    // A file left by an earlier run could pass for the one this test prints, so it is removed
    // first.
    QFile::remove(ruta);
    v->bdCampo[1]->setText(QStringLiteral("1"));
    v->bdCampo[2]->setText(QStringLiteral("2"));
    dialogos().responder(Respuesta::Aceptar);
    v->btnImprimir->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("No se puede imprimir en la impresora predeterminada: no hay ninguna impresora "
                                         "instalada en este equipo.\nSe ha guardado la impresión en el archivo:\n")
                          + QDir::toNativeSeparators(ruta)});
    // Needs the pdftotext program on the path; the dash sends the text to standard output. If it
    // cannot be started or takes more than 30 seconds, the test stops here.
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {ruta, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(leido.contains(QStringLiteral("Uno")) && leido.contains(QStringLiteral("Dos"))) << leido.toStdString();
    EXPECT_FALSE(ImpresoraPrograma().documentoAbierto());
    QFile::remove(ruta);
    // Takes away the surface set above, so the next test does not inherit it.
    FijarImpresoraPrograma(nullptr);
}

// A printer that is there but will not start the document (here a PDF in a
// folder that does not exist) is named in one sentence, not an error number.
TEST_F(VentanaEtiquetas, UnaImpresoraQueNoEmpiezaLoDiceEnUnaFrase)
{
    clientes({{1, "Uno"}});
    FijarImpresoraPrograma(SuperficieImpresion::EnPdf(QStringLiteral("/no-existe/brinvaloto/etiquetas.pdf")));
    frmEtiquetas* v = abrir(QStringLiteral("Clientes"));
    ASSERT_TRUE(v);
    v->bdCampo[1]->setText(QStringLiteral("1"));
    v->bdCampo[2]->setText(QStringLiteral("1"));
    // The failure is reported in a dialog during the click, so its answer has to be waiting.
    dialogos().responder(Respuesta::Aceptar);
    v->btnImprimir->click();
    QApplication::processEvents();
    EXPECT_EQ(dialogos().textos(),
              QStringList{QStringLiteral("No se puede escribir el archivo PDF «/no-existe/brinvaloto/etiquetas.pdf».")});
    // A failed start must leave no half-open document and must release the button, so that the
    // user can try again.
    EXPECT_FALSE(ImpresoraPrograma().documentoAbierto());
    EXPECT_TRUE(v->btnImprimir->isEnabled());
    FijarImpresoraPrograma(nullptr);
}

TEST_F(VentanaEtiquetas, UnaTiradaDeDocumentoRetieneElBotonYUnCierreLaDetieneAntesDeCerrar)
{
    articulo(QStringLiteral("A"), QStringLiteral("Alfa"), 1);
    // One invoice line with a quantity of 30 gives the run enough work to yield more than once,
    // which the two steps of the watcher below need.
    empresa->insertar("Lineas Facturas de Compra", {{"Numero", 12}, {"Linea", 1}, {"Articulo", "A"}, {"Cantidad", 30}});
    QPointer<frmEtiquetas> v = abrir(QStringLiteral("Articulos"), QStringLiteral("Facturas de Compra"), QStringLiteral("12"));
    ASSERT_TRUE(v);
    // Starts as true, the value that fails, so a run that never lets the watcher in cannot pass
    // unnoticed.
    bool habilitado = true;
    bool segundaTirada = false;
    int vueltas = 0;
    // While the run yields: the button is held, a second press does nothing, then the window is closed.
    QTimer vigia;
    // Does nothing until a run is under way. Its first pass looks at the button and starts a
    // second run; the second pass closes the window in the middle of the run.
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (!v || !v->imprimiendo())
            return;
        if (++vueltas == 1) {
            habilitado = v->btnImprimir->isEnabled();
            // Called directly because a disabled button ignores click(). The first run must still
            // be going afterwards, so the flag is set if that call brought it to an end.
            v->btnImprimir_Click();
            segundaTirada = !v->imprimiendo();
        } else if (vueltas == 2) {
            v->close();
        }
    });
    // With a zero interval the timer fires whenever events are processed, so it gets its turn each
    // time the run yields.
    vigia.start(0);
    // Returns only when the run has ended or been stopped; the watcher works inside this call, and
    // the timer can be stopped straight after it.
    v->btnImprimir->click();
    vigia.stop();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two passes prove that both the second press and the close took place during the run.
    EXPECT_GE(vueltas, 2);
    EXPECT_FALSE(habilitado);
    EXPECT_FALSE(segundaTirada);
    // The window closed once the run had stopped, and the document was given up.
    EXPECT_TRUE(v.isNull());
    EXPECT_FALSE(ImpresoraPrograma().documentoAbierto());
}

TEST_F(VentanaEtiquetas, ElModoDelBancoPasaAlEscritorSoloConElRangoRelleno)
{
    std::vector<PeticionNorma19> peticiones;
    // Takes the place of the real bank-file writer and keeps a copy of each request, so no file is
    // written.
    RegistrarDiscoNorma19([&](const PeticionNorma19& p) { peticiones.push_back(p); });
    frmEtiquetas* v = abrir(QStringLiteral("Recibos de Clientes"));
    ASSERT_TRUE(v);
    dialogos().responder(Respuesta::Aceptar);
    v->btnImprimir->click();
    // The message is built from this mode's own caption, "Desde Recibo Nº:", and the writer must
    // not be reached while the range is incomplete.
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Desde Recibo Nº:. Campo a rellenar obligatorio.")});
    EXPECT_TRUE(peticiones.empty());

    v->bdCampo[1]->setText(QStringLiteral("3"));
    v->bdCampo[2]->setText(QStringLiteral("9"));
    v->comEstado->setCurrentText(QStringLiteral("Pendiente"));
    v->bdCampo[5]->setText(QStringLiteral("/banco"));
    // Range, state and folder are now set and no dialog answer is queued: the request has to go
    // through without a question.
    v->btnImprimir->click();
    ASSERT_EQ(peticiones.size(), 1u);
    EXPECT_EQ(peticiones[0].desde, QStringLiteral("3"));
    EXPECT_EQ(peticiones[0].hasta, QStringLiteral("9"));
    EXPECT_EQ(peticiones[0].estado, QStringLiteral("Pendiente"));
    EXPECT_EQ(peticiones[0].carpeta, QStringLiteral("/banco"));
    EXPECT_FALSE(peticiones[0].pesetas);
    EXPECT_EQ(peticiones[0].titulo, QStringLiteral("Disco para Bancos según norma 19"));
    // The bank mode hands the work over and must send nothing to the printer.
    EXPECT_TRUE(pdf().isEmpty());
}

// ---- The sheet options -----------------------------------------------------------------

class VentanaOpcionesEtiquetas : public pruebas::ConEtiquetas {
protected:
    void SetUp() override
    {
        ConEtiquetas::SetUp();
        // The whole section goes, so each test starts from the default sheet and not from one
        // saved before.
        BorrarConfiguracion(kSeccionEtiquetas);
        pantalla = std::make_unique<pruebas::PantallaPrincipal>();
    }
    void TearDown() override
    {
        pantalla.reset();
        ConEtiquetas::TearDown();
    }
    // The window shown modally; `hacer` runs while it is open.
    void abrir(const std::function<void(frmOpcionesEtiquetas&)>& hacer)
    {
        frmOpcionesEtiquetas v(&pantalla->principal);
        // Has to be queued before exec, which blocks until the dialog closes. It runs once the
        // dialog's own event loop starts, and the dialog as context cancels it if the dialog goes
        // first.
        QTimer::singleShot(0, &v, [&] {
            hacer(v);
            // If the callback did not close the dialog, it is rejected here, because exec would
            // otherwise not return and the test would hang.
            if (v.isVisible())
                v.reject();
        });
        v.exec();
    }
    std::unique_ptr<pruebas::PantallaPrincipal> pantalla;
};

TEST_F(VentanaOpcionesEtiquetas, UnaSeccionVaciaMuestraLosValoresPorDefectoYUnCeroGuardadoSeVe)
{
    // A stored 0 is a real value for the top margin and must be shown as it is, not replaced by
    // the default of 9.
    ajuste("EtiMargenPagSuperior", QStringLiteral("0"));
    QStringList vistos;
    QString fuente;
    // The dialog lives only as long as this call, so the texts are copied into variables outside
    // and compared afterwards.
    abrir([&](frmOpcionesEtiquetas& v) {
        for (QLineEdit* c : v.bdCampo)
            vistos << c->text();
        fuente = v.comFuente->currentText();
        EXPECT_TRUE(v.CargaCorrecta);
        EXPECT_EQ(v.windowTitle(), QStringLiteral("Opciones de Etiquetas"));
        const QRect pantallaRect(QPoint(0, 0), QSize(1024, 768));
        EXPECT_TRUE(pantallaRect.contains(v.frameGeometry())) << v.width() << "x" << v.height();
        if (const QByteArray carpeta = qgetenv("BRV_CAPTURAS"); !carpeta.isEmpty())
            v.grab().save(QDir(QString::fromLocal8Bit(carpeta)).filePath("opciones-etiquetas.png"));
    });
    // The texts in field order. The third, the top margin, is the 0 stored above; the others are
    // defaults, among them a 210 × 297 sheet and 70 × 35 labels.
    EXPECT_EQ(vistos, QStringList({"210", "297", "0", "0", "0", "8", "70", "35", "1", "1", "1", "1", "0", "0", "10"}));
    // No font kept: Arial; the counts still use 9 mm.
    EXPECT_EQ(fuente, QStringLiteral("Arial"));
    EXPECT_EQ(calcula_filas_hoja(), 8);
}

TEST_F(VentanaOpcionesEtiquetas, LosCamposAdmitenCifrasConComaYSignoYSeReescribenAlSalir)
{
    struct Caso {
        int campo;
        const char* tecleado;
        const char* queda;
    };
    // Measures take comma or point and lose trailing zeros: "70,50" becomes "70,5" and "70.00"
    // becomes "70". Letters are dropped, so "3a5" gives "35". The font size takes no comma, so
    // "1,2" gives "12", and a lone minus sign ends up as "0".
    const Caso casos[] = {
        {6, "70,50", "70,5"}, {6, "70.00", "70"}, {3, "-5", "-5"}, {7, "3a5", "35"}, {14, "1,2", "12"}, {8, "-", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        QString queda;
        abrir([&](frmOpcionesEtiquetas& v) {
            v.bdCampo[size_t(c.campo)]->setFocus();
            QApplication::processEvents();
            v.bdCampo[size_t(c.campo)]->selectAll();
            QTest::keyClicks(v.bdCampo[size_t(c.campo)], QString::fromUtf8(c.tecleado));
            // The text is rewritten on leaving the field, so the focus must go to a different one:
            // field 0, or field 1 if field 0 is the one under test.
            v.bdCampo[size_t(c.campo == 0 ? 1 : 0)]->setFocus();
            QApplication::processEvents();
            queda = v.bdCampo[size_t(c.campo)]->text();
        });
        EXPECT_EQ(queda, QString::fromUtf8(c.queda));
    }
}

TEST_F(VentanaOpcionesEtiquetas, AceptarGuardaCadaCampoComoEstaYCancelarNoGuardaNada)
{
    BorrarConfiguracion(kSeccionEtiquetas, QStringLiteral("EtiNombreFuente"));
    abrir([](frmOpcionesEtiquetas& v) {
        v.bdCampo[6]->setText(QStringLiteral("50"));
        v.updownCampo_Change(7, +1);  // 35 + 1
        v.updownCampo_Change(2, -1);  // 9 − 1
        v.updownCampo_Change(14, -1); // 10 − 1
        // A field left blank must be stored blank, which is checked below against the horizontal
        // distance.
        v.bdCampo[12]->clear();
        v.chkNegrita->setChecked(true);
        v.btnAceptar->click();
    });
    // Reads the stored settings, not the dialog, which no longer exists at this point.
    const auto leido = [](const char* clave) { return LeerConfiguracion(kSeccionEtiquetas, QString::fromUtf8(clave)); };
    EXPECT_EQ(leido("EtiTamañoEtiAncho"), QStringLiteral("50"));
    EXPECT_EQ(leido("EtiTamañoEtiAlto"), QStringLiteral("36"));
    EXPECT_EQ(leido("EtiMargenPagSuperior"), QStringLiteral("8"));
    EXPECT_EQ(leido("EtiTamañoFuente"), QStringLiteral("9"));
    EXPECT_EQ(leido("EtiDistanciaHorizontal"), QString());
    EXPECT_EQ(leido("EtiTamañoPagAncho"), QStringLiteral("210"));
    // An empty font name is saved as the Arial it showed.
    EXPECT_EQ(leido("EtiNombreFuente"), QStringLiteral("Arial"));
    EXPECT_EQ(leido("EtiNegritaFuente"), QStringLiteral("Si"));
    EXPECT_EQ(leido("EtiCursivaFuente"), QStringLiteral("No"));
    // Shows that the saved width is used at once: four labels of 50 mm take 200 of the sheet's 210
    // mm, and a fifth would need 250.
    EXPECT_EQ(calcula_columnas_hoja(), 4);

    // Taken after the accept above, so the section is full and any key that a cancel changed,
    // added or removed would show in the comparison.
    const QList<QPair<QString, QString>> antes = LeerSeccionConfiguracion(kSeccionEtiquetas);
    abrir([](frmOpcionesEtiquetas& v) {
        v.bdCampo[6]->setText(QStringLiteral("20"));
        v.chkCursiva->setChecked(true);
        // Escape leaves the dialog as Cancel does, with a new width and the italics box pending;
        // neither may reach the settings.
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    EXPECT_EQ(LeerSeccionConfiguracion(kSeccionEtiquetas), antes);
}

} // namespace
