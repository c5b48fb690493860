// The public-sector e-invoice window on the fixture invoice, offscreen: what
// it opens with, the header columns written as they are typed (cut to
// their length), ticking and unticking the public body, the centre names and
// the offer to register an unknown code, the public bodies' tab, the
// certificate list and the settings, generating and the output folder, a
// failed write said; and its three tabs drawn at 1024×768.

#include "apoyo/EmpresaPrueba.h"
#include "compliance/facturae/ApoyoFace.h"
#include "compliance/facturae/Face.h"
#include "compliance/facturae/GenerarFacturae.h"
#include "compliance/facturae/LogicaFace.h"
#include "compliance/facturae/Organismos.h"
#include "compliance/tbai/AjustesTbai.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/Secretos.h"
#include "platform/CarpetaDatos.h"
#include "platform/settings/Configuracion.h"
#include "ui/TobrelButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QUrl>
#include <gtest/gtest.h>

using namespace brv;
using pruebas::kFacturaFace;

namespace {

class Abiertas : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void abrir(const QUrl& u) { urls << u; }
};

class VentanaFace : public pruebas::ConFacturaFace {
protected:

    // The window opened on the invoice, with the certificate message of an
    // unconfigured certificate answered.
    std::unique_ptr<Face> abrir(qint32 factura = kFacturaFace)
    {
        auto v = std::make_unique<Face>();
        v->Factura = factura;
        if (AjustesTbai::Leer().FicheroFirma.isEmpty())
            dialogos().responder(Respuesta::Aceptar);
        EXPECT_TRUE(v->Form_Load());
        return v;
    }
    QString columna(const QString& nombre)
    {
        dao::Recordset rs = empresa->bd().OpenRecordset(
            QStringLiteral("SELECT [%1] FROM [Cabecera Facturas de Venta] WHERE [Numero]=?").arg(nombre), {kFacturaFace});
        return rs.Eof() ? QStringLiteral("<sin fila>") : rs.texto(0);
    }
    static QString ajuste(const char* seccion, const char* clave)
    {
        return LeerConfiguracion(QString::fromLatin1(seccion), QString::fromLatin1(clave));
    }
    static QStringList entradas(const QComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
};

} // namespace

TEST_F(VentanaFace, WithoutAnInvoiceItSaysSoAndDoesNotOpen)
{
    Face v;
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(v.Form_Load());
    EXPECT_EQ(dialogos().textos(), QStringList({"Tienes que elegir una Factura"}));
}

TEST_F(VentanaFace, OpensWithTheInvoicesDataAndTheCentresNames)
{
    const std::unique_ptr<Face> v = abrir();
    EXPECT_EQ(dialogos().textos(),
              QStringList({"Si no esta configurada la firma no se firmará la factura de manera automatica"}));
    EXPECT_EQ(v->SSface->currentIndex(), 2) << "no certificate: the signing tab";
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Factura Electronica"));
    EXPECT_EQ(v->lblFactura->text(), QStringLiteral("100001"));
    EXPECT_EQ(v->lblCliente->text(), QStringLiteral("Ayuntamiento de Ejemplo"));
    EXPECT_TRUE(v->chkEntidadPublica->isChecked());
    EXPECT_FALSE(v->FrmPublico->isHidden());
    EXPECT_EQ(v->txtOficinaContable->text(), QStringLiteral("GE0000001"));
    EXPECT_EQ(v->lblOficinaContable->text(), QStringLiteral("Intervención general"));
    EXPECT_EQ(v->lbltUnidadTramitadorra->text(), QStringLiteral("Oficina de órganos"));
    EXPECT_EQ(v->lblOrganoproponente->text(), QString());
    EXPECT_EQ(v->TxtExpedienteFace->text(), QStringLiteral("EXP-2024/15"));
    EXPECT_EQ(v->txtOperacionFace->text(), QStringLiteral("PED-881"));
    EXPECT_EQ(v->txtpass->echoMode(), QLineEdit::Password);
    // Opening writes nothing to the invoice.
    EXPECT_EQ(columna("OrganoGestor"), QStringLiteral("GE0000002"));

    // Not for a public body: the frame hidden and the boxes empty, while the
    // columns keep their codes.
    for (const QVariant& valor : {QVariant(QStringLiteral("0")), QVariant()}) {
        pruebas::CambiarCabeceraFace(*empresa, QStringLiteral("EntidadPublica"), valor);
        dialogos().reiniciar();
        const std::unique_ptr<Face> w = abrir();
        EXPECT_FALSE(w->chkEntidadPublica->isChecked());
        EXPECT_TRUE(w->FrmPublico->isHidden());
        EXPECT_EQ(w->txtOficinaContable->text(), QString());
        EXPECT_EQ(columna("OficinaContable"), QStringLiteral("GE0000001"));
    }

    // A number without a header row: empty, and typing changes no row.
    dialogos().reiniciar();
    const std::unique_ptr<Face> w = abrir(4711);
    dialogos().reiniciar();
    EXPECT_EQ(w->lblCliente->text(), QString());
    EXPECT_FALSE(w->chkEntidadPublica->isChecked());
    w->TxtExpedienteFace->setText(QStringLiteral("EXP-9"));
    EXPECT_EQ(columna("ExpedienteFace"), QStringLiteral("EXP-2024/15"));
    EXPECT_TRUE(dialogos().textos().isEmpty());
}

TEST_F(VentanaFace, EditsGoToTheHeaderAtOnceCutToTheirLength)
{
    const std::unique_ptr<Face> v = abrir();
    const struct {
        QLineEdit* caja;
        const char* columna;
    } cajas[] = {
        {v->TxtExpedienteFace, "ExpedienteFace"},     {v->txtOperacionFace, "OperacionFace"},
        {v->txtOficinaContable, "OficinaContable"},   {v->txtOrganoGestor, "OrganoGestor"},
        {v->txtUnidadTramitadora, "UnidadTramitadora"}, {v->txtOrganoproponente, "Organoproponente"},
    };
    const QString largo = QString(190, QLatin1Char('a')) + QString(60, QLatin1Char('b'));
    for (const auto& c : cajas) {
        SCOPED_TRACE(c.columna);
        c.caja->setText(QStringLiteral("O'Brien"));
        EXPECT_EQ(columna(c.columna), QStringLiteral("O'Brien"));
        c.caja->setText(largo);
        EXPECT_EQ(c.caja->text(), largo.left(200));
        EXPECT_EQ(columna(c.columna), largo.left(200));
    }
}

TEST_F(VentanaFace, UntickingEmptiesTheCodesAndTickingShowsThemEmpty)
{
    const std::unique_ptr<Face> v = abrir();
    v->chkEntidadPublica->click();
    EXPECT_TRUE(v->FrmPublico->isHidden());
    for (QLineEdit* c : {v->txtOficinaContable, v->txtOrganoGestor, v->txtUnidadTramitadora, v->txtOrganoproponente})
        EXPECT_EQ(c->text(), QString());
    for (const char* c : {"OficinaContable", "OrganoGestor", "UnidadTramitadora", "Organoproponente"})
        EXPECT_EQ(columna(c), QString()) << c;
    EXPECT_EQ(columna("EntidadPublica"), QStringLiteral("0"));

    v->chkEntidadPublica->click();
    EXPECT_FALSE(v->FrmPublico->isHidden());
    EXPECT_EQ(v->txtOficinaContable->text(), QString());
    EXPECT_EQ(columna("EntidadPublica"), QStringLiteral("1"));
}

TEST_F(VentanaFace, AnUnknownCodeOffersToRegisterIt)
{
    const std::unique_ptr<Face> v = abrir();
    dialogos().reiniciar();
    v->SSface->setCurrentIndex(0);

    // A known code puts its name beside it.
    v->txtOrganoproponente->setText(QStringLiteral("GE0000002"));
    emit v->txtOrganoproponente->editingFinished();
    EXPECT_EQ(v->lblOrganoproponente->text(), QStringLiteral("Área de cultura"));
    // An empty code says nothing and leaves the name.
    v->txtOrganoproponente->clear();
    emit v->txtOrganoproponente->editingFinished();
    EXPECT_EQ(v->lblOrganoproponente->text(), QStringLiteral("Área de cultura"));
    EXPECT_TRUE(dialogos().textos().isEmpty());

    // An unknown one: the message, then the public bodies with the code
    // filled in and the rest of the boxes as they were (no reload).
    v->txtName->setText(QStringLiteral("Escrito antes"));
    dialogos().responder(Respuesta::Aceptar);
    v->txtOrganoproponente->setText(QStringLiteral("GE'NUEVO"));
    emit v->txtOrganoproponente->editingFinished();
    EXPECT_EQ(dialogos().textos(), QStringList({"No Existe datos de este codigo, Tienes que darlo de alta"}));
    EXPECT_EQ(v->SSface->currentIndex(), 1);
    EXPECT_EQ(v->txtCentreCode->text(), QStringLiteral("GE'NUEVO"));
    EXPECT_EQ(v->txtName->text(), QStringLiteral("Escrito antes"));
    EXPECT_FALSE(v->SinRecargarOrganismos);

    // Registered with "Guardar", its name shows once the code is left again.
    v->txtName->setText(QStringLiteral("Servicio nuevo"));
    v->txtcp->setText(QStringLiteral("48002"));
    v->btnGuardarOrganismo->click();
    v->SSface->setCurrentIndex(0);
    emit v->txtOrganoproponente->editingFinished();
    EXPECT_EQ(v->lblOrganoproponente->text(), QStringLiteral("Servicio nuevo"));
}

TEST_F(VentanaFace, ThePublicBodiesTab)
{
    const std::unique_ptr<Face> v = abrir();
    v->SSface->setCurrentIndex(0);
    v->txtName->setText(QStringLiteral("algo"));
    v->SSface->setCurrentIndex(1);
    EXPECT_EQ(entradas(v->cmbOrganismos),
              QStringList({"0 - [Sin Seleccionar]", "GE0000001 - Intervención general", "GE0000002 - Área de cultura",
                           "GE0000003 - Oficina de órganos"}));
    EXPECT_EQ(v->cmbOrganismos->currentIndex(), 0);
    EXPECT_EQ(v->txtName->text(), QString()) << "entering the tab empties the boxes";

    v->cmbOrganismos->setCurrentIndex(2);
    v->on_cmbOrganismos_activated();
    EXPECT_EQ(v->txtCentreCode->text(), QStringLiteral("GE0000002"));
    EXPECT_EQ(v->txtAdress->text(), QStringLiteral("Calle Uribitarte 4"));
    EXPECT_EQ(v->txtCountryCode->text(), QStringLiteral("esp"));

    // "Guardar" with an existing code updates it; with a new one it adds it,
    // shown in the list once the tab is entered again.
    v->txtName->setText(QStringLiteral("Área de cultura y euskera"));
    v->btnGuardarOrganismo->click();
    EXPECT_EQ(leerDatoOrganismo(QStringLiteral("GE0000002"), QStringLiteral("Name")),
              QStringLiteral("ÁREA DE CULTURA Y EUSKERA"));
    v->cmdNuevo->click();
    for (QLineEdit* c : {v->txtCentreCode, v->txtName, v->txtAdress, v->txtcp, v->txtTown, v->txtProvince, v->txtCountryCode})
        EXPECT_EQ(c->text(), QString());
    v->txtCentreCode->setText(QStringLiteral("GE0000004"));
    v->txtName->setText(QStringLiteral("Deportes"));
    v->btnGuardarOrganismo->click();
    EXPECT_EQ(v->cmbOrganismos->count(), 4);
    v->SSface->setCurrentIndex(0);
    v->SSface->setCurrentIndex(1);
    EXPECT_EQ(entradas(v->cmbOrganismos).last(), QStringLiteral("GE0000004 - Deportes"));

    // A body without a code is not saved, and says why.
    v->cmdNuevo->click();
    v->txtName->setText(QStringLiteral("Sin código"));
    dialogos().responder(Respuesta::Aceptar);
    v->btnGuardarOrganismo->click();
    EXPECT_TRUE(dialogos().textos().last().contains(QStringLiteral("Escriba el código del centro")));
    EXPECT_EQ(ListaOrganismos(empresa->bd()).size(), 4u);
}

TEST_F(VentanaFace, TaxCodeAndPersonSettings)
{
    const struct {
        const char* guardado;
        int entrada;
        bool cajaActiva;
        const char* queda;
    } casos[] = {
        {"", 0, false, "01"}, {"3", 2, false, "03"}, {"05", 4, false, "05"},
        {"12", 5, true, "12"}, {"ABC", 5, true, "ABC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.guardado);
        GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Impuesto"), QString::fromUtf8(c.guardado));
        dialogos().reiniciar();
        const std::unique_ptr<Face> v = abrir();
        EXPECT_EQ(v->cmbImpuesto->currentIndex(), c.entrada);
        EXPECT_EQ(v->txtImpuesto->isEnabled(), c.cajaActiva);
        EXPECT_EQ(v->txtImpuesto->text(), QString::fromUtf8(c.queda));
        // Opening stores nothing; the file takes the code the box shows.
        EXPECT_EQ(ajuste("face", "Impuesto"), QString::fromUtf8(c.guardado));
        EXPECT_EQ(AjustesTbai::Leer().impuesto(), QString::fromUtf8(c.queda));
    }
    const std::unique_ptr<Face> v = abrir();
    EXPECT_EQ(v->cmbImpuesto->itemText(1), QStringLiteral("IPSI:\u00a0Ceuta y Melilla"));
    // A custom code stays as typed; a listed entry writes its code.
    v->cmbImpuesto->setCurrentIndex(5);
    v->on_cmbImpuesto_activated();
    v->txtImpuesto->setText(QStringLiteral("07"));
    EXPECT_EQ(ajuste("face", "Impuesto"), QStringLiteral("07"));
    v->cmbImpuesto->setCurrentIndex(3);
    v->on_cmbImpuesto_activated();
    EXPECT_EQ(ajuste("face", "Impuesto"), QStringLiteral("04"));

    // Person: none chosen, and the company's tax number is a DNI: "Fisica"
    // shown, nothing stored until the user chooses or confirms it.
    EXPECT_EQ(v->cmdPersona->currentText(), QStringLiteral("Fisica"));
    EXPECT_EQ(ajuste("face", "Persona"), QString());
    v->on_cmdPersona_activated();
    EXPECT_EQ(ajuste("face", "Persona"), QStringLiteral("Fisica"));
    v->cmdPersona->setCurrentIndex(1);
    v->on_cmdPersona_activated();
    EXPECT_EQ(ajuste("face", "Persona"), QStringLiteral("Juridica"));
}

TEST(PersonaEmisor, TheTaxNumberGivesThePersonTypeWhileNoneWasChosen)
{
    const struct {
        const char* nif;
        const char* elegida;
        const char* persona;
    } casos[] = {
        {"B12345678", "", "Juridica"},    {"A01234567", "", "Juridica"},   {"W1234567J", "", "Juridica"},
        {" b-12.345.678", "", "Juridica"}, {"ESB12345678", "", "Juridica"}, {"12345678Z", "", "Fisica"},
        {"ES12345678Z", "", "Fisica"},    {"X1234567L", "", "Fisica"},     {"K1234567L", "", "Fisica"},
        {"I1234567L", "", "Fisica"},      {"", "", "Fisica"},
        // A choice made holds whatever the number; any text but "Fisica" is a legal entity.
        {"B12345678", "Fisica", "Fisica"}, {"12345678Z", "Juridica", "Juridica"}, {"12345678Z", "fisica", "fisica"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nif) + " / " + c.elegida);
        const QString persona = PersonaEmisor(QString::fromLatin1(c.elegida), QString::fromLatin1(c.nif));
        EXPECT_EQ(persona, QString::fromLatin1(c.persona));
        EXPECT_EQ(EmisorPersonaFisica(QString::fromLatin1(c.elegida), QString::fromLatin1(c.nif)),
                  persona == QLatin1String("Fisica"));
    }
}

TEST_F(VentanaFace, TheCertificateListThePfxFileAndThePassword)
{
    EXPECT_EQ(EntradasCertificados(QStringLiteral("a.pfx|b.p12|")), QStringList({"a.pfx", "b.p12"}));
    EXPECT_TRUE(EntradasCertificados(QString()).isEmpty());

    // No certificate files: the list stays empty and hidden.
    {
        const std::unique_ptr<Face> v = abrir();
        EXPECT_EQ(v->comLista->count(), 0);
        EXPECT_TRUE(v->comLista->isHidden());
        // Closing without touching the tab stores an empty password.
        v->close();
        EXPECT_EQ(LeerSecreto(QStringLiteral("Firma"), QStringLiteral("FicheroPass")), QString());
    }

    const QString carpeta = brv::UbicacionCarpetaDatos() + QStringLiteral("/Certificados");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    for (const char* f : {"a.pfx", "b.pfx"}) {
        QFile fichero(carpeta + QLatin1Char('/') + QString::fromLatin1(f));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    GuardarConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroFirma"), QStringLiteral("b.pfx"));
    GuardarClaveCertificado(QStringLiteral("Secreta-1"));
    dialogos().reiniciar();
    const std::unique_ptr<Face> v = abrir();
    EXPECT_TRUE(dialogos().textos().isEmpty()) << "a certificate is configured";
    EXPECT_EQ(v->SSface->currentIndex(), 0);
    EXPECT_EQ(entradas(v->comLista), QStringList({"Seleccione un Certificado", "a.pfx", "b.pfx"}));
    EXPECT_EQ(v->comLista->currentIndex(), 2);
    EXPECT_EQ(v->txtNombreFirma->text(), QStringLiteral("b.pfx"));
    EXPECT_EQ(v->txtpass->text(), QStringLiteral("Secreta-1"));
    EXPECT_EQ(v->txtpass->echoMode(), QLineEdit::Password);

    // Choosing from the list, then a file: the path is the certificate and
    // the list goes back to its prompt.
    v->comLista->setCurrentIndex(1);
    v->on_comLista_activated();
    EXPECT_EQ(ajuste("Firma", "FicheroFirma"), QStringLiteral("a.pfx"));
    dialogos().responder(Respuesta::Aceptar, QStringLiteral("/certificados/salon.pfx"));
    v->cmdFicheroFirma->click();
    EXPECT_EQ(dialogos().preguntas().back().titulo, QStringLiteral("Fichero Firma"));
    EXPECT_EQ(ajuste("Firma", "FicheroFirma"), QStringLiteral("/certificados/salon.pfx"));
    EXPECT_EQ(v->comLista->currentIndex(), 0);
    dialogos().responder(Respuesta::Cancelar, QString());
    v->cmdFicheroFirma->click();
    EXPECT_EQ(ajuste("Firma", "FicheroFirma"), QStringLiteral("/certificados/salon.pfx")) << "cancelling changes nothing";

    // The password is stored sealed, never in the clear.
    v->txtpass->setText(QStringLiteral("Nueva-2"));
    EXPECT_EQ(LeerSecreto(QStringLiteral("Firma"), QStringLiteral("FicheroPass")), QStringLiteral("Nueva-2"));
    EXPECT_TRUE(EsSecretoSellado(ajuste("Firma", "FicheroPass")));

    // A saved certificate that the list does not hold: the prompt, and the box keeps it.
    GuardarConfiguracion(QStringLiteral("Firma"), QStringLiteral("FicheroFirma"), QStringLiteral("B.PFX"));
    const std::unique_ptr<Face> w = abrir();
    EXPECT_EQ(w->comLista->currentIndex(), 0);
    EXPECT_EQ(w->txtNombreFirma->text(), QStringLiteral("B.PFX"));
}

TEST_F(VentanaFace, GeneratingSaysWhatHappenedAndTheFolderOpens)
{
    Abiertas abiertas;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &abiertas, "abrir");
    const std::unique_ptr<Face> v = abrir();
    // No folder yet: nothing opens and nothing is said.
    v->cmdVerCarpeta->click();
    EXPECT_TRUE(abiertas.urls.isEmpty());

    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v->cmdProcesar->click();
    EXPECT_EQ(dialogos().textos(), QStringList({"Factura Generada"}));
    EXPECT_TRUE(QFile::exists(CarpetaFace() + QStringLiteral("/100001.xml")));
    v->cmdVerCarpeta->click();
    ASSERT_EQ(abiertas.urls.size(), 1);
    EXPECT_EQ(abiertas.urls.first(), QUrl::fromLocalFile(CarpetaFace()));

    // A centre that is not registered: the reason instead.
    v->txtOrganoproponente->setText(QStringLiteral("GE9"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v->cmdProcesar->click();
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().first().startsWith(QStringLiteral("No se ha generado la factura electrónica.")));
    EXPECT_TRUE(dialogos().textos().first().contains(QStringLiteral("GE9")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

TEST_F(VentanaFace, AFailedWriteIsSaidOnce)
{
    const std::unique_ptr<Face> v = abrir();
    pruebas::RenombrarTabla(empresa->bd().Name(), QStringLiteral("Cabecera Facturas de Venta"), QStringLiteral("Otra"));
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    v->TxtExpedienteFace->setText(QStringLiteral("E"));
    v->TxtExpedienteFace->setText(QStringLiteral("EX"));
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos().first().startsWith(QStringLiteral("No se ha podido guardar ExpedienteFace")));
    pruebas::RenombrarTabla(empresa->bd().Name(), QStringLiteral("Otra"), QStringLiteral("Cabecera Facturas de Venta"));
    v->TxtExpedienteFace->setText(QStringLiteral("EXP"));
    EXPECT_EQ(columna("ExpedienteFace"), QStringLiteral("EXP"));
}

TEST_F(VentanaFace, OpenedThroughTheRegistryWithTheInvoiceNumber)
{
    RegistrarVentanaFace();
    AperturaVentana datos;
    datos.CodigoBusqueda = QString::number(kFacturaFace);
    dialogos().responder(Respuesta::Aceptar);
    ASSERT_TRUE(AbrirVentanaRegistrada(QStringLiteral("Face"), datos));
    Face* abierta = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<Face*>(w); f && f->isVisible())
            abierta = f;
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(abierta->Factura, kFacturaFace);
    EXPECT_FALSE(abierta->isModal());
    abierta->close(); // deletes itself
}

TEST_F(VentanaFace, ItsTabsFitTheScreen)
{
    // Inside a main window's area of a 1024×768 screen, as the program shows it.
    QMdiArea area;
    area.resize(1024, 768);
    Face* v = abrir().release();
    QMdiSubWindow* marco = area.addSubWindow(v);
    area.show();
    marco->show();
    QApplication::processEvents();
    EXPECT_LE(marco->frameGeometry().right(), 1024);
    EXPECT_LE(marco->frameGeometry().bottom(), 768);
    EXPECT_TRUE(area.viewport()->rect().contains(marco->geometry()));
    // BRV_CAPTURAS names a folder to keep a picture of each tab in.
    const QString carpeta = qEnvironmentVariable("BRV_CAPTURAS");
    for (int i = 0; i < 3; ++i) {
        v->SSface->setCurrentIndex(i);
        QApplication::processEvents();
        if (!carpeta.isEmpty())
            area.grab().save(QDir(carpeta).filePath(QStringLiteral("Face-%1.png").arg(i)));
    }
    for (TobrelButton* b : {v->cmdProcesar, v->cmdVerCarpeta, v->btnGuardarOrganismo, v->cmdNuevo})
        EXPECT_GE(b->height(), 48) << b->objectName().toStdString();
}

#include "test_Face.moc"
