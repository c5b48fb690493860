// The remittance window and its account change dialog: the creditor data
// kept per company, the selection with its marks and totals, the marks kept
// across reloads, the account changed on a receipt, the file written from
// the marked receipts and the receipts after it, the refusals that write
// nothing, the printed table, dates typed in its date boxes and their
// calendars in Spanish, and the window on a 1024×768 screen.

#include "ApoyoTesoreria.h"
#include "apoyo/ImprimirQt.h"
#include "apoyo/PantallaPrincipal.h"
#include "core/AjustesFormato.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/ventanas/DialogosQt.h"
#include "platform/settings/Configuracion.h"
#include "treasury/EmisionRemesa.h"
#include "treasury/ventanas/RegistroTesoreria.h"
#include "treasury/ventanas/frmCambioCuenta.h"
#include "treasury/ventanas/frmEmisionRecibos.h"
#include "ui/dialogs/ModCmnDlg.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtNumeric>

#include <functional>

using namespace brv;

namespace {

class VentanaRemesa : public pruebas::ConTesoreria {
protected:
    void SetUp() override
    {
        ConTesoreria::SetUp();
        CodigoEmpresa = QStringLiteral("01");
        // The creditor's account as a company that has used the window keeps it.
        for (const auto& [clave, valor] : {std::pair{"ibanRemesaRecibos", "ES91"}, {"EntidadRemesaRecibos", "2100"},
                                          {"SucursalRemesaRecibos", "0418"}, {"DCRemesaRecibos", "45"},
                                          {"CuentaRemesaRecibos", "0200051332"}})
            GuardarConfiguracion("Opciones", "01" + QString::fromLatin1(clave), QString::fromLatin1(valor));
        GuardarConfiguracion("Empresa", "01CarpetaBanco", dir.path());
        // The settings outlive a test: what another one switched is put back.
        GuardarConfiguracion("Opciones", "ComprobarDC", "");
        for (const char* clave : {"01chkIdentificadorAcreedor", "01IdentificadorAcreedor", "01CodigoComercialAcreedor",
                                  "01NombreRemesa"})
            BorrarConfiguracion("Opciones", QString::fromLatin1(clave));
    }
    void TearDown() override
    {
        ventana.reset();
        FijarDialogoImpresora({});
        CodigoEmpresa.clear();
        ConTesoreria::TearDown();
    }
    frmEmisionRecibos& abrir()
    {
        ventana = std::make_unique<frmEmisionRecibos>();
        return *ventana;
    }
    // Three pending receipts of January: 1 and 3 with their customer's
    // account, 2 without any bank data; a refund; one already paid.
    void recibos()
    {
        recibo(1, 12.34, 7, 20);
        recibo(2, 5, 12, 20, QStringLiteral("Pendiente"),
               {{"Entidad", ""}, {"Sucursal", ""}, {"DC", ""}, {"Cuenta", ""}, {"IBAN", ""}});
        recibo(3, 20, 12, 21);
        recibo(4, -7.5, 12, 21);
        recibo(5, 40, 7, 22, QStringLiteral("Pagado"));
    }
    void seleccionarEnero()
    {
        ventana->txtFechaInicio->setDate(QDate(2025, 1, 1));
        ventana->txtFechaFin->setDate(QDate(2025, 1, 31));
    }
    // The receipts of January listed: the "Aviso" of receipt 2 and the note
    // of the refund answered.
    void mostrarEnero()
    {
        seleccionarEnero();
        dialogos().responder(Respuesta::Aceptar);
        dialogos().responder(Respuesta::Aceptar);
        ventana->cmdMostrar_Click();
        dialogos().reiniciar();
    }
    std::vector<bool> marcas() const
    {
        std::vector<bool> m;
        for (size_t i = 0; i < ventana->RecibosRemesa.size(); ++i)
            m.push_back(ventana->Marcado(int(i)));
        return m;
    }
    QStringList numeros() const
    {
        QStringList n;
        for (const ReciboRemesa& r : ventana->RecibosRemesa)
            n << r.NumeroRecibo;
        return n;
    }
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    // Runs `accion` on the modal dialog that the next step opens, once it is shown.
    void enElDialogo(std::function<void(frmCambioCuenta&)> accion)
    {
        auto* espera = new QTimer(qApp);
        espera->setInterval(5);
        QObject::connect(espera, &QTimer::timeout, espera, [espera, accion] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmCambioCuenta*>(w); d && d->isVisible()) {
                    espera->stop();
                    espera->deleteLater();
                    accion(*d);
                    if (d->isVisible())
                        d->reject();
                    return;
                }
        });
        espera->start();
    }
    QTemporaryDir dir;
    std::unique_ptr<frmEmisionRecibos> ventana;
};

// ------------------------------------------------------------------ the creditor

TEST_F(VentanaRemesa, TheCreditorDataAreReadAndKeptPerCompany)
{
    frmEmisionRecibos& v = abrir();
    EXPECT_EQ(v.txtIban->text() + v.txtEntidad->text() + v.txtSucursal->text() + v.txtDC->text() + v.txtCuenta->text(),
              "ES9121000418450200051332");
    EXPECT_EQ(v.bdCampo->text(), dir.path());
    EXPECT_EQ(v.txtCodigoComercialAcreedor->text(), "000");
    EXPECT_EQ(v.txtIdentificadorAcreedor->text(), "ES97-000-B12345678");
    EXPECT_FALSE(v.txtIdentificadorAcreedor->isEnabled());
    EXPECT_EQ(v.txtNombreAcreedor->text(), QString::fromUtf8("PELUQUERÍA CENTRO S.L."));
    EXPECT_EQ(v.comEstado->currentText(), "Pendiente");
    EXPECT_EQ(v.txtFechaVencimiento->date(), QDate(2025, 1, 15));
    EXPECT_FALSE(v.cmdProcesar->isEnabled());

    // A business code typed changes the computed identifier; a hand-typed
    // one gives the code its characters 5 to 7.
    v.txtCodigoComercialAcreedor->setText("123");
    EXPECT_EQ(v.txtIdentificadorAcreedor->text(), "ES97-123-B12345678");
    v.chkIdentificadorAcreedor->setChecked(true);
    EXPECT_TRUE(v.txtIdentificadorAcreedor->isEnabled());
    v.txtIdentificadorAcreedor->setText("ES12 ABC B99999999");
    EXPECT_EQ(v.txtCodigoComercialAcreedor->text(), "ABC");
    v.close();
    EXPECT_EQ(LeerConfiguracion("Opciones", "01IdentificadorAcreedor"), "ES12 ABC B99999999");
    EXPECT_EQ(LeerConfiguracion("Opciones", "01chkIdentificadorAcreedor"), "1");
    EXPECT_EQ(LeerConfiguracion("Opciones", "01CodigoComercialAcreedor"), "ABC");

    // Reopened ticked: the hand-typed identifier is back.
    EXPECT_EQ(abrir().txtIdentificadorAcreedor->text(), "ES12 ABC B99999999");
    // Unticked, the closing leaves the stored hand-typed identifier alone.
    ventana->chkIdentificadorAcreedor->setChecked(false);
    EXPECT_EQ(ventana->txtCodigoComercialAcreedor->text(), "000");
    EXPECT_EQ(ventana->txtIdentificadorAcreedor->text(), "ES97-000-B12345678");
    ventana->close();
    EXPECT_EQ(LeerConfiguracion("Opciones", "01IdentificadorAcreedor"), "ES12 ABC B99999999");
}

TEST_F(VentanaRemesa, AStoredBranchWithoutItsIbanAsksTheCountryAtOnce)
{
    GuardarConfiguracion("Opciones", "01ibanRemesaRecibos", "");
    dialogos().responderTexto("ES");
    frmEmisionRecibos& v = abrir();
    ASSERT_EQ(dialogos().textos(), QStringList{"Codigo Del pais España = ES"});
    EXPECT_EQ(v.txtIban->text(), "ES91");
    EXPECT_EQ(v.txtIdentificadorAcreedor->text(), "ES97-000-B12345678");
    // Cancelled, nothing is computed: no check digits without their country.
    dialogos().reiniciar();
    v.txtIban->clear();
    dialogos().responder(Respuesta::Cancelar);
    v.cmdCalculoIban_Click();
    EXPECT_EQ(v.txtIban->text(), "");
}

TEST_F(VentanaRemesa, TypedCheckDigitsOfTheCreditorAccountAreToldNotReplaced)
{
    frmEmisionRecibos& v = abrir();
    struct Caso { const char* ajuste; const char* dc; const char* queda; bool aviso; };
    const Caso casos[] = {{"", "", "45", false}, {"", "46", "46", true}, {"Si", "", "", true}, {"Si", "45", "45", false}};
    for (const Caso& c : casos) {
        GuardarConfiguracion("Opciones", "ComprobarDC", c.ajuste);
        dialogos().reiniciar();
        if (c.aviso)
            dialogos().responder(Respuesta::Aceptar);
        v.txtDC->setText(c.dc);
        v.txtCuenta_LostFocus();
        EXPECT_EQ(v.txtDC->text(), QString(c.queda)) << c.ajuste << "/" << c.dc;
        EXPECT_EQ(dialogos().preguntas().size(), c.aviso ? 1u : 0u) << c.ajuste << "/" << c.dc;
    }
}

// ------------------------------------------------------------------ the list

TEST_F(VentanaRemesa, TheSelectionMarksTheReceiptsWithBankDataAndTellsWhatItLeftOut)
{
    recibos();
    frmEmisionRecibos& v = abrir();
    seleccionarEnero();
    dialogos().responder(Respuesta::Aceptar); // "Aviso"
    dialogos().responder(Respuesta::Aceptar); // the refund left out
    v.cmdMostrar_Click();
    ASSERT_EQ(dialogos().preguntas().size(), 2u);
    EXPECT_EQ(dialogos().preguntas()[0].titulo, "Aviso");
    EXPECT_EQ(dialogos().textos()[1].left(51), "Un recibo se ha dejado fuera porque su importe es c");
    EXPECT_EQ(numeros(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(marcas(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(v.HayRecibosSinDatosBancarios);
    EXPECT_TRUE(v.cmdProcesar->isEnabled());
    EXPECT_EQ(v.lstResultados->model()->rowCount(), 4); // the header and the three
    EXPECT_EQ(v.txtNumeroMarcados->text(), "2");
    EXPECT_EQ(v.txtImporteMarcados->text(), "32,34");

    // A click changes a receipt's mark; the header's stays and counts for nothing.
    v.lstResultados_Click(2);
    v.lstResultados_Click(0);
    EXPECT_EQ(marcas(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(v.lstResultados->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(v.txtNumeroMarcados->text(), "3");
    EXPECT_EQ(v.txtImporteMarcados->text(), "37,34");

    // Read again: what the user marked or unmarked stays so.
    v.lstResultados_Click(1);
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.cmdMostrar_Click();
    EXPECT_EQ(marcas(), (std::vector<bool>{false, true, true}));
    // Another state: the receipts new to the list are marked when they have an account.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v.comEstado->setCurrentText("Todos");
    v.comEstado_Click();
    EXPECT_EQ(numeros(), (QStringList{"1", "2", "3", "5"}));
    EXPECT_EQ(marcas(), (std::vector<bool>{false, true, true, true}));
}

// A receipt whose amount is no figure (an infinite one) is not listed: it
// is named, and the totals are those of the receipts that can be collected.
TEST_F(VentanaRemesa, AReceiptOfAnAmountThatIsNoFigureIsNamedAndLeftOutOfTheTotals)
{
    recibo(1, 12.34, 7, 20);
    recibo(6, qInf(), 7, 20);
    frmEmisionRecibos& v = abrir();
    seleccionarEnero();
    dialogos().responder(Respuesta::Aceptar);
    v.cmdMostrar_Click();
    EXPECT_EQ(dialogos().textos(), QStringList{"El recibo 6 se ha dejado fuera porque su importe no es una cifra "
                                               "válida: no se puede cobrar. Corrija el importe en la ventana de "
                                               "recibos."});
    EXPECT_EQ(numeros(), QStringList{"1"});
    EXPECT_EQ(v.txtNumeroMarcados->text(), "1");
    EXPECT_EQ(v.txtImporteMarcados->text(), "12,34");
}

TEST_F(VentanaRemesa, ADoubleClickChangesTheReceiptsAccountAndTheListIsReadAgain)
{
    recibos();
    frmEmisionRecibos& v = abrir();
    mostrarEnero();
    // The receipt without bank data gets the account of customer 7, its
    // control digits left for the dialog to compute.
    enElDialogo([](frmCambioCuenta& d) {
        EXPECT_EQ(d.Recibo, 2);
        EXPECT_EQ(d.txtEntidadFila->text() + d.txtSucursalFila->text() + d.txtDCFila->text() + d.txtCuentaFila->text(), "");
        EXPECT_EQ(d.txtEntidadFila->placeholderText(), "0000");
        d.txtEntidadFila->setText("2100");
        d.txtSucursalFila->setText("0418");
        d.txtCuentaFila->setText("0200051332");
        d.on_btnAceptar_clicked();
        EXPECT_FALSE(d.isVisible());
    });
    dialogos().responder(Respuesta::Aceptar); // the refund, told again
    // A double click, as the list delivers it: its first click, then the double click.
    v.lstResultados_Click(2);
    v.lstResultados_DblClick(2);
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Entidad", "Sucursal", "DC", "Cuenta", "IBAN"}).at(1),
              "2|2100|0418|45|0200051332|ES91");
    // The double click left the mark as it was; the receipt keeps it.
    EXPECT_EQ(marcas(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(v.RecibosRemesa[1].Cuenta, "0200051332");
}

TEST_F(VentanaRemesa, TheAccountDialogChecksTheDigitsAndWritesTheAccountWithItsIban)
{
    recibo(1, 10, 7, 20);
    frmCambioCuenta d;
    d.Recibo = 1;
    const auto poner = [&](const char* e, const char* s, const char* dc, const char* c) {
        d.txtEntidadFila->setText(e);
        d.txtSucursalFila->setText(s);
        d.txtDCFila->setText(dc);
        d.txtCuentaFila->setText(c);
    };
    const QStringList columnas{"Entidad", "Sucursal", "DC", "Cuenta", "IBAN"};
    struct Caso { const char* nombre; const char* ajuste; std::array<const char*, 4> cuenta; bool escrito; const char* fila; };
    const Caso casos[] = {
        {"typed digits that differ", "", {"0182", "2370", "45", "0201234567"}, false, "2100|0418|45|0200051332|ES91"},
        {"empty digits computed", "", {"0182", "2370", "", "0201234567"}, true, "0182|2370|44|0201234567|ES80"},
        {"empty digits while they are typed", "Si", {"2100", "0418", "", "0200051332"}, false,
         "0182|2370|44|0201234567|ES80"},
        {"right digits typed", "Si", {"2100", "0418", "45", "0200051332"}, true, "2100|0418|45|0200051332|ES91"},
        // 210 is checked as 0210 (0002100418 weighs 100, 100 mod 11 = 1, 11 − 1 = 10: digit 1) and kept as
        // typed; not a whole account, so no IBAN.
        {"a bank of three digits", "", {"210", "0418", "", "0200051332"}, true, "210|0418|15|0200051332|"},
    };
    for (const Caso& c : casos) {
        GuardarConfiguracion("Opciones", "ComprobarDC", c.ajuste);
        dialogos().reiniciar();
        if (!c.escrito)
            dialogos().responder(Respuesta::Aceptar);
        poner(c.cuenta[0], c.cuenta[1], c.cuenta[2], c.cuenta[3]);
        d.show();
        d.on_btnAceptar_clicked();
        EXPECT_EQ(d.isVisible(), !c.escrito) << c.nombre;
        EXPECT_EQ(d.txtDCFila->text(), QString(c.cuenta[2]).isEmpty() && c.escrito ? QString(c.fila).section('|', 2, 2)
                                                                                      : QString(c.cuenta[2]))
            << c.nombre;
        EXPECT_EQ(filas("Recibos de Clientes", columnas).first(), QString(c.fila)) << c.nombre;
    }
    // A receipt that is gone: nothing is written and the dialog closes.
    d.Recibo = 99;
    d.show();
    d.on_btnAceptar_clicked();
    EXPECT_FALSE(d.isVisible());
}

// ------------------------------------------------------------------ the file

TEST_F(VentanaRemesa, ProcessingWritesTheMarkedReceiptsAndThenMarksThem)
{
    recibos();
    frmEmisionRecibos& v = abrir();
    mostrarEnero();
    v.cmbFormato->setCurrentText("19-14");
    v.txtFechaVencimiento->setDate(QDate(2025, 1, 20));
    dialogos().reiniciar();
    dialogos().responderTexto("Enero");              // the name
    dialogos().responder(Respuesta::Si);             // mark them paid
    dialogos().responder(Respuesta::Aceptar);        // "Proceso finalizado"
    dialogos().responder(Respuesta::Aceptar);        // the reload's note of the refund
    v.cmdProcesar_Click();
    EXPECT_EQ(dialogos().preguntas()[0].valorInicial, "Remesa");
    EXPECT_EQ(LeerConfiguracion("Opciones", "01NombreRemesa"), "Enero");
    QFile f(ruta("Enero"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), (2 + 5) * 602);
    const QString nota = "Inlcuido en la remesa del día: 20-01-2025 Con el nombre de fichero: 'Enero'";
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Estado", "Observaciones"}),
              (QStringList{"1|Pagado|" + nota, "2|Pendiente|", "3|Pagado|" + nota, "4|Pendiente|", "5|Pagado|"}));
    EXPECT_EQ(numeros(), QStringList{"2"}); // the pending ones left
}

// With Opciones\Debug "1" the debug trace names the points a remittance of
// one receipt passes, in the order it passes them: the name, its saving,
// the company record, the dates, the two headers, the debit's steps, then
// the folder and the file; any other value ("Si") shows none.
TEST_F(VentanaRemesa, TheDebugSwitchShowsTheWritersTraceLabels)
{
    const QStringList traza = {"nombre remesa", "salvar opciones", "Fichero datos 1", "Fichero datos 2",
                               "Fichero datos 3", "Fichero datos 4", "Datos de emrpesa", "fecha",
                               "referencia mandato", "cabecera 1", "cabecera 2", "cabecera 3", "inicio individuales",
                               "individuales 1", "individuales 2", "individuales 3", "individuales 4",
                               "individuales 5", "individuales 51", "individuales 52", "individuales 53",
                               "individuales 54", "individuales 55", "individuales 56", "individuales 22",
                               "individuales 4", "Crear fichero", "Crear fichero2 " + ruta("Enero")};
    struct Caso {
        const char* debug;
        QStringList mostrada;
    } casos[] = {{"1", traza}, {"Si", {}}};
    int vez = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.debug);
        recibo(++vez, 12.34, 7, 20);
        frmEmisionRecibos& v = abrir();
        seleccionarEnero();
        v.cmdMostrar_Click();
        v.cmbFormato->setCurrentText("19-14");
        v.txtFechaVencimiento->setDate(QDate(2025, 1, 20));
        QFile::remove(ruta("Enero"));
        GuardarConfiguracion("Opciones", "Debug", QString::fromLatin1(c.debug));
        dialogos().reiniciar();
        dialogos().responderTexto("Enero");
        for (qsizetype i = 0; i < c.mostrada.size(); ++i)
            dialogos().responder(Respuesta::Aceptar);
        dialogos().responder(Respuesta::No);      // handed to the bank, not paid yet
        dialogos().responder(Respuesta::Aceptar); // "Proceso finalizado"
        v.cmdProcesar_Click();
        GuardarConfiguracion("Opciones", "Debug", "");
        const QStringList textos = dialogos().textos();
        ASSERT_EQ(textos.size(), c.mostrada.size() + 3) << textos.join('|').toStdString();
        EXPECT_EQ(textos.mid(1, c.mostrada.size()), c.mostrada);
        EXPECT_EQ(textos.last(), "Proceso finalizado");
        EXPECT_TRUE(QFile::exists(ruta("Enero")));
    }
}

TEST_F(VentanaRemesa, AFileThatExistsIsReplacedOnlyWhenTheUserSaysSo)
{
    recibo(1, 12.34, 7, 20);
    {
        QFile viejo(ruta("Remesa"));
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    frmEmisionRecibos& v = abrir();
    seleccionarEnero();
    v.cmdMostrar_Click();
    v.cmbFormato->setCurrentIndex(1);
    dialogos().responderTexto("Remesa");
    dialogos().responder(Respuesta::No);
    v.cmdProcesar_Click();
    EXPECT_TRUE(dialogos().textos().last().endsWith("ya existe.\n¿Desea reemplazarlo?"));
    QFile f(ruta("Remesa"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "viejo");
    f.close();
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Estado"}), QStringList{"1|Pendiente"});

    dialogos().reiniciar();
    dialogos().responderTexto("Remesa");
    dialogos().responder(Respuesta::Si);  // replace it
    dialogos().responder(Respuesta::No);  // handed to the bank, not paid yet
    dialogos().responder(Respuesta::Aceptar);
    v.cmdProcesar_Click();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().mid(2, 5), "19154");
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Estado"}), QStringList{"1|Remesa"});
}

// A run stopped once its file stood, before its receipts were marked: the
// next "&Procesar" says so, naming the file and its receipts, marks them as
// in it, lists the receipts again and sends nothing.
TEST_F(VentanaRemesa, TheNextProcessingTellsARemittanceThatStoppedAndSendsNothing)
{
    recibos();
    frmEmisionRecibos& v = abrir();
    mostrarEnero();
    v.cmbFormato->setCurrentText("19-14");
    v.txtFechaVencimiento->setDate(QDate(2025, 1, 20));
    FijarEtapaRemesa([](EtapaRemesa e) {
        if (e == EtapaRemesa::FicheroPuesto)
            throw std::runtime_error("stopped");
    });
    dialogos().responderTexto("Enero");
    dialogos().responder(Respuesta::Aceptar);
    v.cmdProcesar_Click();
    FijarEtapaRemesa({});
    ASSERT_TRUE(QFile::exists(ruta("Enero")));
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Estado"}).mid(0, 3),
              (QStringList{"1|Pendiente", "2|Pendiente", "3|Pendiente"}));

    dialogos().reiniciar();
    dialogos().responderTexto("Febrero");
    dialogos().responder(Respuesta::Aceptar); // the stopped remittance
    dialogos().responder(Respuesta::Aceptar); // the reload's note of the refund
    v.cmdProcesar_Click();
    ASSERT_GE(dialogos().textos().size(), 2);
    EXPECT_EQ(dialogos().textos()[1], "La remesa del fichero " + QDir::toNativeSeparators(ruta("Enero"))
                                          + " se interrumpió después de generar el fichero; sus recibos quedan en "
                                            "estado Remesa, como incluidos en él. Recibos: 1, 3.");
    EXPECT_FALSE(QFile::exists(ruta("Febrero")));
    const QString nota = "Inlcuido en la remesa del día: 20-01-2025 Con el nombre de fichero: 'Enero'";
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Estado", "Observaciones"}).mid(0, 3),
              (QStringList{"1|Remesa|" + nota, "2|Pendiente|", "3|Remesa|" + nota}));
    EXPECT_EQ(numeros(), QStringList{"2"});
}

TEST_F(VentanaRemesa, ARefusedRemittanceWritesNoFileAndChangesNoReceipt)
{
    recibos();
    frmEmisionRecibos& v = abrir();
    mostrarEnero();
    v.Marcar(1, true); // the receipt without bank data
    empresa->bd().Execute("UPDATE [Clientes] SET [FechaFirma] = NULL WHERE [Codigo] = 7");
    v.cmbFormato->setCurrentIndex(0);
    const QStringList antes = filas("Recibos de Clientes", {"Numero Recibo", "Estado", "Observaciones"});
    struct Caso { const char* nombre; const char* respuesta; QString aviso; };
    const Caso casos[] = {
        {"bad receipts", "Remesa",
         "No se ha generado el fichero de la remesa; ningún recibo ha cambiado:\n"
         "Recibo 1: el cliente 7 no tiene la fecha de firma del mandato.\n"
         "Recibo 2: la cuenta del cliente (sin datos) no es un IBAN válido."},
        {"a name with a folder", "../Remesa",
         "El nombre del fichero no puede llevar carpeta ni los caracteres \\ / : * ? \" < > |. Escriba solo el "
         "nombre: el fichero se guarda en la carpeta elegida."},
    };
    for (const Caso& c : casos) {
        dialogos().reiniciar();
        dialogos().responderTexto(c.respuesta);
        dialogos().responder(Respuesta::Aceptar);
        v.cmdProcesar_Click();
        EXPECT_EQ(dialogos().textos().last(), c.aviso) << c.nombre;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{}) << c.nombre;
        EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Estado", "Observaciones"}), antes) << c.nombre;
    }
    // No format chosen: told, after the name was kept.
    v.cmbFormato->setCurrentIndex(-1);
    dialogos().reiniciar();
    dialogos().responderTexto("Otra");
    dialogos().responder(Respuesta::Aceptar);
    v.cmdProcesar_Click();
    EXPECT_EQ(dialogos().textos().last(), "Seleccione un formato");
    EXPECT_EQ(LeerConfiguracion("Opciones", "01NombreRemesa"), "Otra");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // A cancelled name does nothing at all.
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Cancelar);
    v.cmdProcesar_Click();
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
}

// ------------------------------------------------------------------ printing and screen

TEST_F(VentanaRemesa, ACancelledPrinterDialogPrintsNothingAfterTheTableIsFilled)
{
    recibo(1, 12.34, 7, 20);
    recibo(3, 20, 12, 21);
    frmEmisionRecibos& v = abrir();
    seleccionarEnero();
    v.cmdMostrar_Click();
    v.Marcar(0, false);
    bool preguntado = false;
    FijarDialogoImpresora([&](const PropuestaImpresora&) {
        preguntado = true;
        return std::optional<EleccionImpresora>();
    });
    v.btnImprimir_Click();
    EXPECT_TRUE(preguntado);
    ASSERT_TRUE(v.gridListados.has_value());
    EXPECT_EQ(v.gridListados->Rows(), 3);
    EXPECT_EQ(v.gridListados->TextMatrix(1, 0), "3");
    EXPECT_EQ(v.gridListados->TextMatrix(2, 2), "Total Importe: 20,00");
}

TEST_F(VentanaRemesa, TheWindowFitsTheSalonScreenOnBothTabs)
{
    recibos();
    RegistrarVentanasTesoreria();
    pruebas::PantallaPrincipal pantalla;
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmEmisionRecibos"), AperturaVentana{}));
    QApplication::processEvents();
    QMdiSubWindow* marco = pantalla.area->activeSubWindow();
    ASSERT_NE(marco, nullptr);
    auto* v = qobject_cast<frmEmisionRecibos*>(marco->widget());
    ASSERT_NE(v, nullptr);
    v->txtFechaInicio->setDate(QDate(2025, 1, 1));
    v->txtFechaFin->setDate(QDate(2025, 1, 31));
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responder(Respuesta::Aceptar);
    v->cmdMostrar_Click();
    QApplication::processEvents();
    EXPECT_TRUE(pantalla.area->viewport()->rect().contains(marco->geometry()));
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (int pestana : {0, 1}) {
        v->SSTab1->setCurrentIndex(pestana);
        QApplication::processEvents();
        for (QWidget* w : v->findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<QPushButton*>(w) || qobject_cast<QLineEdit*>(w))) {
                EXPECT_TRUE(v->rect().contains(QRect(w->mapTo(v, QPoint(0, 0)), w->size())))
                    << w->objectName().toStdString();
                if (qobject_cast<QPushButton*>(w))
                    EXPECT_GE(w->height(), 40) << w->objectName().toStdString();
            }
        if (!carpeta.isEmpty())
            pantalla.principal.grab().save(QDir(carpeta).filePath(QStringLiteral("emision-recibos-%1.png").arg(pestana)));
    }
    marco->close();
    QApplication::processEvents();
}

// The window as the main window opens it, while the object lives.
class VentanaRemesaEnPantalla : public VentanaRemesa {
protected:
    frmEmisionRecibos* abrirEnPantalla()
    {
        RegistrarVentanasTesoreria();
        pantalla = std::make_unique<pruebas::PantallaPrincipal>();
        QApplication::setActiveWindow(&pantalla->principal);
        EXPECT_TRUE(AbrirVentanaRegistrada(QStringLiteral("frmEmisionRecibos"), AperturaVentana{}));
        QApplication::processEvents();
        QMdiSubWindow* marco = pantalla->area->activeSubWindow();
        return marco ? qobject_cast<frmEmisionRecibos*>(marco->widget()) : nullptr;
    }
    void TearDown() override
    {
        pantalla.reset();
        QApplication::processEvents();
        VentanaRemesa::TearDown();
    }
    std::unique_ptr<pruebas::PantallaPrincipal> pantalla;
};

// Each date box takes a whole date typed as a Spanish user types one, and
// the selection and the file take what was typed.
TEST_F(VentanaRemesaEnPantalla, EveryDateBoxTakesATypedDate)
{
    recibos();
    frmEmisionRecibos* v = abrirEnPantalla();
    ASSERT_NE(v, nullptr);
    struct Caso {
        QDateEdit* caja;
        const char* tecleado;
        QDate fecha;
    };
    const Caso casos[] = {
        {v->txtFechaInicio, "21-01-2025", QDate(2025, 1, 21)},
        {v->txtFechaFin, "22/1/25", QDate(2025, 1, 22)},
        {v->txtFechaVencimiento, "31012025", QDate(2025, 1, 31)},
    };
    for (const Caso& c : casos) {
        QTest::mouseClick(c.caja->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(8, 8));
        ASSERT_TRUE(c.caja->hasFocus()) << c.caja->objectName().toStdString();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.tecleado));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(c.caja->date(), c.fecha) << c.caja->objectName().toStdString();
        EXPECT_FALSE(c.caja->hasFocus()) << "Tab leaves the box";
    }
    // 21 and 22 January: receipt 3 listed (the refund of the 21st is left
    // out and told; receipt 5 of the 22nd is paid already).
    dialogos().responder(Respuesta::Aceptar);
    QTest::mouseClick(v->cmdMostrar, Qt::LeftButton);
    ASSERT_EQ(v->RecibosRemesa.size(), 1u);
    EXPECT_EQ(v->RecibosRemesa[0].NumeroRecibo, "3");
    EXPECT_EQ(v->DatosAcreedor().fechaCobro, QDate(2025, 1, 31));
    EXPECT_EQ(dialogos().preguntas().size(), 1u) << dialogos().textos().join(" / ").toStdString();
}

// On a computer whose language is English the calendars below the date
// boxes speak Spanish, as the agenda's does: the program sets its own
// language at start, and leaves the system's settings alone.
TEST_F(VentanaRemesaEnPantalla, TheCalendarsSpeakSpanishOnAnEnglishComputer)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FijarIdiomaPrograma();
    frmEmisionRecibos* v = abrirEnPantalla();
    ASSERT_NE(v, nullptr);
    for (QDateEdit* caja : {v->txtFechaInicio, v->txtFechaFin, v->txtFechaVencimiento}) {
        caja->setDate(QDate(2025, 1, 15));
        QCalendarWidget* calendario = caja->calendarWidget();
        ASSERT_NE(calendario, nullptr);
        auto* mes = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(mes, nullptr);
        EXPECT_EQ(mes->text(), "enero") << caja->objectName().toStdString();
        EXPECT_EQ(calendario->firstDayOfWeek(), Qt::Monday);
        EXPECT_EQ(calendario->locale().dayName(1, QLocale::ShortFormat), "lun");
    }
    // Opened from its arrow, the calendar lies on the salon's 1024×768
    // screen (the main window's) with its month arrows a finger can hit.
    QTest::mouseClick(v->txtFechaFin, Qt::LeftButton, {}, QPoint(v->txtFechaFin->width() - 10, 10));
    QApplication::processEvents();
    QCalendarWidget* calendario = v->txtFechaFin->calendarWidget();
    ASSERT_TRUE(calendario->isVisible());
    const QRect enPantalla(calendario->mapToGlobal(QPoint(0, 0)), calendario->size());
    EXPECT_TRUE(QRect(pantalla->principal.mapToGlobal(QPoint(0, 0)), pantalla->principal.size()).contains(enPantalla))
        << enPantalla.x() << "," << enPantalla.y() << " " << enPantalla.width() << "x" << enPantalla.height();
    for (const char* nombre : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"}) {
        const auto* flecha = calendario->findChild<QToolButton*>(QLatin1String(nombre));
        ASSERT_NE(flecha, nullptr);
        EXPECT_GE(flecha->width(), 40) << nombre;
        EXPECT_GE(flecha->height(), 40) << nombre;
    }
    if (const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS"); !carpeta.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(
            QDir(carpeta).filePath(QStringLiteral("emision-recibos-calendario.png")));
    if (QWidget* abierto = QApplication::activePopupWidget())
        abierto->close();
    // The figures keep the separators the option gives: a user who keeps
    // his own regional settings gets his system's, not Spanish ones.
    GuardarConfiguracion("Opciones", "NoConfiguracionRegional", "Si");
    CargarSeparadoresRegionales();
    const QChar decimal = AjustesFormato().separadorDecimal;
    BorrarConfiguracion("Opciones", "NoConfiguracionRegional");
    CargarSeparadoresRegionales();
    EXPECT_EQ(decimal, QLocale::system().decimalPoint().at(0));
    QLocale::setDefault(antes);
}

TEST_F(VentanaRemesa, TheAccountDialogFitsWithItsButtonsWhole)
{
    frmCambioCuenta d;
    d.show();
    QApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{d.txtEntidadFila, d.txtSucursalFila, d.txtDCFila, d.txtCuentaFila,
                                                      d.btnAceptar, d.btnCancelar})
        EXPECT_TRUE(d.rect().contains(QRect(w->mapTo(&d, QPoint(0, 0)), w->size())));
    EXPECT_GE(d.btnAceptar->height(), 48);
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    if (!carpeta.isEmpty())
        d.grab().save(QDir(carpeta).filePath(QStringLiteral("cambio-cuenta.png")));
}

} // namespace
