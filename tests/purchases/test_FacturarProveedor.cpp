// Registering a supplier's delivery notes in one purchase invoice, worked by
// hand, through the writer and through the window: two notes at two VAT rates make an invoice that
// totals what they total, its payments square it and fall on the
// supplier's payment days over the year end, the notes are marked; what is
// refused writes nothing, a note is registered once, and a failure on the
// way leaves everything as it was. The window chooses the notes, shows
// the same totals and payments, registers, and fits a 1024x768 screen.

#include "ApoyoCompras.h"

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/Reloj.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "purchases/modDocCompras.h"
#include "purchases/modFacturarProveedor.h"
#include "purchases/ventanas/RegistroCompras.h"
#include "purchases/ventanas/frmFacturarProveedor.h"
#include "schema/ClasesDocumento.h"
#include "ui/EscrituraDocumento.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class FacturarProveedor : public pruebas::ConDocCompras {
protected:
    void SetUp() override
    {
        ConDocCompras::SetUp();
        ajustes = AjustesCifrasEmpresa();
        // Supplier 7 pays on the 5th and the 20th, from its bank.
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Dia Pago 1]=5, [Dia Pago 2]=20, "
                                             "[Banco]='Banco Norte', [Entidad]='2095', [Cuenta]='1234567890' "
                                             "WHERE [Codigo]=7"));
        empresa->insertar(QStringLiteral("Datos Empresa"), {{QStringLiteral("Poblacion"), QStringLiteral("Getxo")}});
        empresa->insertar(QStringLiteral("Formas de Pago"),
                          {{QStringLiteral("Codigo"), 6}, {QStringLiteral("Nombre"), QStringLiteral("Tres tercios")},
                           {QStringLiteral("Numero Pagos"), 3}, {QStringLiteral("Dias Pago 1"), 10},
                           {QStringLiteral("Porcentaje Pago 1"), 33.33}, {QStringLiteral("Dias Pago 2"), 40},
                           {QStringLiteral("Porcentaje Pago 2"), 33.33}, {QStringLiteral("Dias Pago 3"), 70},
                           {QStringLiteral("Porcentaje Pago 3"), 33.33}});
        empresa->insertar(QStringLiteral("Formas de Pago"),
                          {{QStringLiteral("Codigo"), 8}, {QStringLiteral("Nombre"), QStringLiteral("Trece plazos")},
                           {QStringLiteral("Numero Pagos"), 13}});
        // Note 301: 10 at 10.00, VAT 21 % (base 100, VAT 21); note 305:
        // 5 at 20.00, VAT 10 % (base 100, VAT 10); both supplier 7's.
        // Note 400 is supplier 9's.
        documento(pruebas::kAlbaranesCompra, 301, {{QStringLiteral("Proveedor"), 7}},
                  {{QStringLiteral("TINTE"), 10, 10.00, 0, 21}});
        documento(pruebas::kAlbaranesCompra, 305, {{QStringLiteral("Proveedor"), 7}},
                  {{QStringLiteral("CHAMPU"), 5, 20.00, 0, 10}});
        documento(pruebas::kAlbaranesCompra, 400, {{QStringLiteral("Proveedor"), 9}},
                  {{QStringLiteral("CHAMPU"), 1, 5.00, 0, 21}});
        cabecera.fecha = QDate(2024, 12, 15);
        cabecera.proveedor = 7;
        cabecera.suFactura = QStringLiteral("F-88");
        cabecera.formaPago = 6;
        cabecera.tipoPortes = QStringLiteral("P");
        emision.caja = 2;
        emision.estado = QStringLiteral("Pendiente");
    }
    FacturaCompraEscrita registrar(qint32 numero, const std::vector<qint32>& albaranes)
    {
        return EscribirFacturaCompra(empresa->bd(), ajustes, numero, cabecera, albaranes, emision);
    }
    // Everything the registration may write, to compare before and after.
    QStringList estado()
    {
        QStringList r;
        for (const char* sql : {"SELECT [Numero], [Proveedor] FROM [Cabecera Facturas de Compra]",
                                "SELECT [Numero], [Linea], [Articulo] FROM [Lineas Facturas de Compra]",
                                "SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Compra]",
                                "SELECT [Numero Pago], [Factura], [Importe] FROM [Pagos a Proveedores]"})
            r << filas(QString::fromLatin1(sql));
        return r;
    }

    AjustesImportes ajustes;
    CabeceraFacturaProveedor cabecera;
    EmisionPagosCompra emision;
};

// Two notes at 21 % and 10 %: base 200, VAT 31, total 231; three payments of
// 33.33 % (76.99, 76.99 and the last 231 - 153.98 = 77.02), due 10, 40 and
// 70 days after 15-12-2024 (25-12, 24-01, 23-02) and moved onto the 5th of
// the next month, as each falls after the 20th.
TEST_F(FacturarProveedor, TwoNotesMakeAnInvoiceThatTotalsWhatTheyTotalWithItsPayments)
{
    const TotalesFacturaAlbaranes t = CalcularTotalesSeleccionCompra(empresa->bd(), ajustes, {301, 305});
    EXPECT_TRUE(t.rechazo.isEmpty()) << t.rechazo.toStdString();
    EXPECT_NEAR(t.totales.imp_baseim, 200, 1e-9);
    EXPECT_NEAR(t.totales.imp_iva, 31, 1e-9);
    EXPECT_NEAR(t.totales.imp_total, 231, 1e-9);

    const FacturaCompraEscrita f = registrar(125, {301, 305});
    EXPECT_EQ(f.numero, 125);
    EXPECT_EQ(f.pagos, 3);
    EXPECT_NEAR(f.total, 231, 1e-9);
    // The stored invoice totals what the window showed.
    EXPECT_NEAR(CalcularTotalesDocumento(empresa->bd(), 125, kFacturasDeCompra, ajustes).imp_total, 231, 1e-9);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Proveedor], [Su Factura], [Forma de Pago], [Tipo Portes] "
                                   "FROM [Cabecera Facturas de Compra]")),
              QStringList{"7|F-88|6|P"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Linea], [Articulo] FROM [Lineas Facturas de Compra] WHERE [Numero]=125")),
              (QStringList{"1|ALBARAN301", "2|ALBARAN305"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Compra]")),
              (QStringList{"301|true|En Factura Compra nº 125", "305|true|En Factura Compra nº 125", "400||"}));
    EXPECT_EQ(filas(QStringLiteral(
                  "SELECT [Orden], [Factura], [Proveedor], [Caja], Format([Vencimiento], 'dd-mm-yyyy'), [Importe], [Estado], [Banco], "
                  "[Cuenta], [Lugar Libramiento], [Descripcion], [Clase Documento] FROM [Pagos a Proveedores] "
                  "ORDER BY [Orden]")),
              (QStringList{"1|125|7|2|05-01-2025|76.99|Pendiente|Banco Norte|1234567890|Getxo|"
                           "Pago Factura Compra nº 125 del 15-12-2024|Facturas de Compra",
                           "2|125|7|2|05-02-2025|76.99|Pendiente|Banco Norte|1234567890|Getxo|"
                           "Pago Factura Compra nº 125 del 15-12-2024|Facturas de Compra",
                           "3|125|7|2|05-03-2025|77.02|Pendiente|Banco Norte|1234567890|Getxo|"
                           "Pago Factura Compra nº 125 del 15-12-2024|Facturas de Compra"}));
    // The payments of the invoice are found by its number and kind.
    const FilasDeDocumento pagos = EfectosDeDocumento(kFacturasDeCompra, 125);
    EXPECT_EQ(filas(QStringLiteral("SELECT Count(*) FROM [") + pagos.tabla + QStringLiteral("] WHERE ") + pagos.donde,
                    pagos.parametros),
              QStringList{"3"});
    EXPECT_TRUE(EfectosDeDocumento(QStringLiteral("Facturas Rectificativas de Compra"), 125).donde.contains(
        QStringLiteral("Clase Documento")));
}

// What is refused writes nothing; a note registered once is refused the
// second time, so one invoice holds it.
TEST_F(FacturarProveedor, WhatIsRefusedWritesNothingAndANoteIsRegisteredOnce)
{
    const QStringList antes = estado();
    struct Caso {
        const char* que;
        qint32 numero;
        std::vector<qint32> albaranes;
        qint32 formaPago;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"no note", 0, {}, 6, "No hay ningún albarán de compra seleccionado para registrar."},
        {"another supplier's", 0, {301, 400}, 6, "El albarán nº 400 es de otro proveedor."},
        {"gone", 0, {301, 999}, 6, "El albarán nº 999 ya no existe."},
        {"thirteen payments", 0, {301}, 8, "La forma de pago 8 tiene 13 pagos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        cabecera.formaPago = c.formaPago;
        try {
            registrar(c.numero, c.albaranes);
            ADD_FAILURE() << "not refused";
        } catch (const EscrituraRechazada& e) {
            EXPECT_TRUE(e.descripcion().startsWith(QString::fromUtf8(c.mensaje))) << e.descripcion().toStdString();
        }
        EXPECT_EQ(estado(), antes);
    }

    cabecera.formaPago = 6;
    EXPECT_EQ(registrar(0, {301}).numero, 1);
    const QStringList una = estado();
    EXPECT_THROW(registrar(0, {305, 301}), EscrituraRechazada);
    EXPECT_THROW(registrar(1, {305}), NumeroDocumentoOcupado);
    EXPECT_EQ(estado(), una);
}

// A registered note is neither changed nor deleted by its writer, with the
// purchase side's words; its stock stays in.
TEST_F(FacturarProveedor, ARegisteredNoteIsRefusedByItsWriter)
{
    registrar(125, {301});
    const OpcionesEscrituraDocumento op = EscrituraDocCompras(pruebas::kAlbaranesCompra);
    DocumentoAEscribir d;
    d.clase = pruebas::kAlbaranesCompra;
    d.numero = 301;
    d.cabecera = {{QStringLiteral("Proveedor"), 7}};
    d.lineas.push_back({{QStringLiteral("Articulo"), QStringLiteral("TINTE")}, {QStringLiteral("Cantidad"), 3.0}});
    const QStringList antes = estado();
    const auto motivo = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EscrituraRechazada& e) {
            return e.descripcion();
        }
        return QString();
    };
    EXPECT_EQ(motivo([&] { EscribirDocumentoEnBase(empresa->bd(), d, op); }),
              QStringLiteral("Imposible modificar un albarán de compra ya registrado.\nEstá en Facturas de Compra nº 125."));
    EXPECT_EQ(motivo([&] { EliminarDocumentoDeBase(empresa->bd(), pruebas::kAlbaranesCompra, 301, op); }),
              QStringLiteral("Imposible eliminar un albarán de compra ya registrado.\nEstá en Facturas de Compra nº 125."));
    EXPECT_EQ(estado(), antes);
}

// The last payment cannot be stored: the header, the lines, the marks and
// the payments before it all go back.
TEST_F(FacturarProveedor, AFailureOnTheWayLeavesEverythingAsItWas)
{
    const QStringList antes = estado();
    pruebas::EjecutarSqlCrudo(empresa->ruta(QStringLiteral("01.MDB")),
                              QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON [Pagos a Proveedores] "
                                             "WHEN NEW.[Orden]=3 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_ANY_THROW(registrar(125, {301, 305}));
    EXPECT_EQ(estado(), antes);
}

// The window opened from the menu's registry on a 1024x768 screen: it fits,
// supplier 7 lists its two notes (not supplier 9's), both chosen show the
// invoice of the first test (total 231, payments 76.99, 76.99, 77.02 due
// 05-01, 05-02 and 05-03-2025), and registering writes it and marks them.
TEST_F(FacturarProveedor, TheWindowRegistersTheChosenNotesOfASupplier)
{
    FijarReloj(QDateTime(QDate(2024, 12, 15), QTime(10, 30)));
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C82")});
    UsuarioActual = QStringLiteral("ana");
    CodigoCajaPagos = 2;
    EstadoInicialRecibos = QStringLiteral("Pendiente");

    RegistrarVentanasCompras();
    pruebas::PantallaPrincipal pantalla;
    AperturaVentana datos;
    datos.NombreDocumento = kFacturasDeCompra;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmFacturarProveedor"), datos));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmFacturarProveedor*>(marco->widget());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->VentanaCargada);
    EXPECT_EQ(v->NombreDocumento, kFacturasDeCompra);
    EXPECT_FALSE(v->bdCampo[4]->isEnabled());

    v->NuevaFactura();
    ASSERT_TRUE(v->CreandoFactura);
    EXPECT_EQ(v->bdCampo[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(v->bdCampo[1]->text(), QStringLiteral("15-12-2024"));
    v->bdCampo[3]->setText(QStringLiteral("F-88"));
    v->bdCampo[4]->setText(QStringLiteral("7"));
    v->ComprobarProveedor();
    EXPECT_EQ(v->etiNombre[4]->text(), QStringLiteral("Cosméticos Norte S.L."));
    ASSERT_EQ(v->gridAlbaranesDisponibles->rowCount(), 2);
    EXPECT_EQ(v->gridAlbaranesDisponibles->item(0, 0)->text(), QStringLiteral("301"));
    EXPECT_EQ(v->gridAlbaranesDisponibles->item(1, 0)->text(), QStringLiteral("305"));
    v->bdCampo[8]->setText(QStringLiteral("6"));
    v->ComprobarFormaPago();
    v->comPortes->setCurrentIndex(1);
    v->on_btnAgregarTodos_clicked();
    EXPECT_EQ(v->AlbaranesElegidos(), (std::vector<qint32>{301, 305}));
    EXPECT_FALSE(v->btnAgregar->isEnabled());
    EXPECT_EQ(v->etiImportes[3]->text(), QStringLiteral("200,00"));
    EXPECT_EQ(v->etiImportes[4]->text(), QStringLiteral("31,00"));
    EXPECT_EQ(v->etiImportes[8]->text(), QStringLiteral("231,00"));
    QStringList pagos;
    for (int i = 0; i < v->lvPagos->topLevelItemCount(); ++i)
        pagos << v->lvPagos->topLevelItem(i)->text(1) + QLatin1Char(' ') + v->lvPagos->topLevelItem(i)->text(2);
    EXPECT_EQ(pagos, (QStringList{"05-01-2025 76,99", "05-02-2025 76,99", "05-03-2025 77,02"}));
    EXPECT_EQ(v->etiImportes[9]->text(), QStringLiteral("231,00"));
    EXPECT_EQ(v->etiImportes[10]->text(), QStringLiteral("0,00"));

    // As the user sees it: the window, its amounts and its buttons whole.
    QApplication::processEvents();
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    for (size_t i = 0; i < v->etiImportes.size(); ++i)
        if (QLabel* l = v->etiImportes[i]) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << i;
        }
    for (QPushButton* b : {v->btnAgregar, v->btnAgregarTodos, v->btnQuitar, v->btnQuitarTodos}) {
        EXPECT_GE(b->width(), b->sizeHint().width());
        EXPECT_GE(b->height(), 48);
    }
    for (QAction* a : v->toolFichero->actions())
        if (!a->isSeparator())
            EXPECT_GE(v->toolFichero->widgetForAction(a)->height(), 48) << a->text().toStdString();
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        for (int p = 0; p < 3; ++p) {
            v->tabFichero->setCurrentIndex(p);
            pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("frmFacturarProveedor-%1.png").arg(p)));
        }

    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(v->RegistrarFactura());
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("Factura de Compra nº 1 creada correctamente.")});
    EXPECT_FALSE(v->CreandoFactura);
    EXPECT_EQ(v->gridAlbaranesSeleccionados->rowCount(), 0);
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Proveedor], [Su Factura], [Forma de Pago], [Tipo Portes] "
                                   "FROM [Cabecera Facturas de Compra]")),
              QStringList{"1|7|F-88|6|P"});
    EXPECT_EQ(filas(QStringLiteral("SELECT [Linea], [Articulo] FROM [Lineas Facturas de Compra] WHERE [Numero]=1")),
              (QStringList{"1|ALBARAN301", "2|ALBARAN305"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Numero], [Facturado], [Documento] FROM [Cabecera Albaranes de Compra]")),
              (QStringList{"301|true|En Factura Compra nº 1", "305|true|En Factura Compra nº 1", "400||"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT [Orden], [Caja], Format([Vencimiento], 'dd-mm-yyyy'), [Importe], [Estado] "
                                   "FROM [Pagos a Proveedores] ORDER BY [Orden]")),
              (QStringList{"1|2|05-01-2025|76.99|Pendiente", "2|2|05-02-2025|76.99|Pendiente",
                           "3|2|05-03-2025|77.02|Pendiente"}));

    marco->close();
    QApplication::processEvents();
    FijarReloj({});
    UsuarioActual.clear();
}

// The window's own keys, as the user presses them: Ctrl with Shift is no
// command, Ctrl+D starts an invoice, Escape goes back a field but in the
// number field drops the invoice, Ctrl+C drops it too, Ctrl+G with no
// invoice runs the registration's checks (the date is missing), F1 asks for
// the help, and Ctrl+S closes a window with nothing pending. While the
// supplier or the payment method has the focus the status bar names its
// search key; over the toolbar's separator, the key that ends the invoice.
TEST_F(FacturarProveedor, TheWindowsOwnKeysAndHints)
{
    FijarReloj(QDateTime(QDate(2024, 12, 15), QTime(10, 30)));
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C82")});
    UsuarioActual = QStringLiteral("ana");
    pruebas::PantallaPrincipal pantalla; // its status bar shows the hints
    frmFacturarProveedor v;
    v.show();
    QApplication::setActiveWindow(&v);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.tabFichero->setFocus();
    const auto pulsar = [](int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), mods);
    };

    pulsar(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(v.CreandoFactura);
    pulsar(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(v.CreandoFactura);
    EXPECT_EQ(QApplication::focusWidget(), v.bdCampo[0]);
    EXPECT_EQ(v.bdCampo[0]->text(), QStringLiteral("1"));

    const struct {
        int pestana, campo;
        QString pista;
    } pistas[] = {{0, 4, QStringLiteral("  F4 Buscar Proveedor ")}, {1, 8, QStringLiteral("  F4 Buscar Forma de Pago ")}};
    for (const auto& p : pistas) {
        v.tabFichero->setCurrentIndex(p.pestana);
        v.bdCampo[size_t(p.campo)]->setFocus();
        EXPECT_TRUE(v.timerBuscar[size_t(p.campo)]->isActive()) << p.campo;
        QTest::qWait(300);
        EXPECT_EQ(MensajeEstado(), p.pista);
    }
    v.tabFichero->setCurrentIndex(0);
    v.bdCampo[0]->setFocus();
    EXPECT_FALSE(v.timerBuscar[8]->isActive());
    BorrarMensajeEstado();
    QWidget* separador = nullptr;
    for (QAction* a : v.toolFichero->actions())
        if (a->isSeparator())
            separador = v.toolFichero->widgetForAction(a);
    ASSERT_NE(separador, nullptr);
    const QPoint sobre = separador->geometry().center();
    QMouseEvent mover(QEvent::MouseMove, sobre, v.toolFichero->mapToGlobal(sobre), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(v.toolFichero, &mover);
    EXPECT_EQ(MensajeEstado(), QStringLiteral("F12  Terminar Factura"));

    // Escape in the date goes back to the number; the invoice stays.
    v.bdCampo[1]->setFocus();
    pulsar(Qt::Key_Escape);
    EXPECT_TRUE(v.CreandoFactura);
    EXPECT_EQ(QApplication::focusWidget(), v.bdCampo[0]);
    pulsar(Qt::Key_Escape);
    EXPECT_FALSE(v.CreandoFactura);
    EXPECT_TRUE(v.bdCampo[0]->text().isEmpty());
    EXPECT_FALSE(v.bdCampo[4]->isEnabled());

    v.tabFichero->setFocus();
    pulsar(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(v.CreandoFactura);
    pulsar(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(v.CreandoFactura);

    v.tabFichero->setFocus();
    dialogos().responder(Respuesta::Aceptar);
    pulsar(Qt::Key_G, Qt::ControlModifier);
    dialogos().responder(Respuesta::Aceptar);
    pulsar(Qt::Key_F1);
    EXPECT_EQ(dialogos().textos(), (QStringList{QStringLiteral("Fecha:. Campo a rellenar obligatorio."),
                                                QStringLiteral("No se encuentra el fichero de ayuda.")}));
    EXPECT_TRUE(filas(QStringLiteral("SELECT [Numero] FROM [Cabecera Facturas de Compra]")).isEmpty());

    pulsar(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(v.isVisible());
    FijarReloj({});
    UsuarioActual.clear();
}

// The invoice's total in the other currency, under the total, only with
// two currencies: 231.00 euros at 166.386 pesetas the euro are
// 38,435.166 pesetas, shown without decimals as 38.435, beside the
// euro's picture.
TEST_F(FacturarProveedor, TheTotalInTheOtherCurrencyShowsOnlyWithTwoCurrencies)
{
    FijarReloj(QDateTime(QDate(2024, 12, 15), QTime(10, 30)));
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C82")});
    UsuarioActual = QStringLiteral("ana");
    const struct {
        bool dual;
        QString otra;
    } casos[] = {{false, QString()}, {true, QStringLiteral("38.435")}};
    for (const auto& c : casos) {
        MonedaDual = c.dual;
        frmFacturarProveedor v;
        v.NuevaFactura();
        v.bdCampo[4]->setText(QStringLiteral("7"));
        v.ComprobarProveedor();
        v.on_btnAgregarTodos_clicked();
        EXPECT_EQ(v.etiImportes[8]->text(), QStringLiteral("231,00"));
        EXPECT_EQ(v.etiEuro[8]->isHidden(), !c.dual);
        EXPECT_EQ(v.picEuro[8]->isHidden(), !c.dual);
        EXPECT_TRUE(v.picPts[8]->isHidden());
        if (c.dual) {
            EXPECT_EQ(v.etiEuro[8]->text(), c.otra);
        }
        v.CancelarFactura();
    }
    MonedaDual = false;
    FijarReloj({});
    UsuarioActual.clear();
}

// Loading a supplier tells its notice, and with AvisarRiesgo its balance
// when it is over its risk limit (strictly: a balance equal to the limit is
// no warning); it takes the supplier's carriage and payment method. With no
// invoice the balance is 0,00.
TEST_F(FacturarProveedor, LoadingASupplierTellsItsNoticeAndRiskAndTakesItsTerms)
{
    FijarReloj(QDateTime(QDate(2024, 12, 15), QTime(10, 30)));
    empresa->baseUsuarios();
    empresa->usuario(QStringLiteral("ana"), QString(), {QStringLiteral("C82")});
    UsuarioActual = QStringLiteral("ana");
    const QString aviso = QStringLiteral("AVISO: Pedir el albarán firmado");
    const struct {
        bool avisar;
        double riesgo;
        QStringList mensajes;
    } casos[] = {
        {false, -1, {aviso}},
        {true, 0, {aviso}},
        {true, -1, {aviso, QStringLiteral("Riesgo máximo superado.\nRiesgo máximo del proveedor: -1,00\n"
                                          "Saldo actual del proveedor: 0,00")}},
    };
    for (const auto& c : casos) {
        empresa->bd().Execute(QStringLiteral("UPDATE [Proveedores] SET [Aviso]='Pedir el albarán firmado', [Riesgo]=?, "
                                             "[Portes]='P', [Forma de Pago]=6 WHERE [Codigo]=7"),
                              {c.riesgo});
        AvisarRiesgo = c.avisar;
        dialogos().reiniciar();
        frmFacturarProveedor v;
        v.NuevaFactura();
        v.bdCampo[4]->setText(QStringLiteral("7"));
        for (int i = 0; i < c.mensajes.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        v.ComprobarProveedor();
        EXPECT_EQ(dialogos().textos(), c.mensajes) << c.riesgo;
        EXPECT_EQ(v.comPortes->currentText(), QStringLiteral("Pagados"));
        EXPECT_EQ(v.bdCampo[8]->text(), QStringLiteral("6"));
        EXPECT_EQ(v.etiNombre[8]->text(), QStringLiteral("Tres tercios"));
        EXPECT_EQ(v.gridAlbaranesDisponibles->rowCount(), 2);
        v.CancelarFactura();
    }
    AvisarRiesgo = false;
    FijarReloj({});
    UsuarioActual.clear();
}

} // namespace
