// The company window offscreen: the record shown with its five toolbar
// buttons and no list, the ordinary save (nothing changed, the name
// missing, the right refused, a save that reloads the shared options), the
// creation of a company from the open company and without one, its
// refusals and failures keeping what was typed, the cancel and the next
// activation, and the fields' own behaviour (postal code, links, keypad,
// the remarks' Enter).

#include "company/ApoyoEmpresa.h"
#include "company/modCrearEmpresa.h"
#include "company/AbrirVentanaEmpresas.h"
#include "company/ventanas/frmEmpresas.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "core/MenusPrincipales.h"
#include "core/RegistroVentanas.h"
#include "platform/Errores.h"
#include "platform/settings/Configuracion.h"
#include "pos/Conductor.h"
#include "schema/BasesIniciales.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace brv;
using pruebas::Filas;

namespace {

// The main window as the company window reaches it: its caption, and the
// restarts asked of it.
class PrincipalFalsa : public MenusPrincipales {
public:
    // The global pointer is valid only while this object lives. The fixture holds it as a member
    // and destroys the window in TearDown, before its members go, so no window is left to use the
    // cleared pointer.
    PrincipalFalsa() { MenusVentanaPrincipal = this; }
    ~PrincipalFalsa() override { MenusVentanaPrincipal = nullptr; }
    QString Caption() const override { return caption; }
    void setCaption(const QString& texto) override { caption = texto; }
    // Ignored, since no test here looks at the main window's controls.
    void setVisibleControl(const QString&, bool) override {}
    // Counts the request and answers true while the process keeps running, so a test can go on
    // checking after a restart was asked for.
    bool ReiniciarPrograma() override
    {
        ++reinicios;
        return true;
    }
    QString caption;
    int reinicios = 0;
};

class VentanaEmpresas : public pruebas::ConEmpresaActual {
protected:
    void SetUp() override
    {
        ConEmpresaActual::SetUp();
        empresa->baseUsuarios();
        empresa->usuario("ana", QString(), {"C11", "C13", "C22"});
        // luis lacks C13 and C22, which ana has. The refused save depends on that difference.
        empresa->usuario("luis", QString(), {"C11"});
        UsuarioActual = "ana";
        CodigoEmpresa = "1";
        // Fixes the year that creation mode fills in at 2026, whatever day the tests run. The
        // stored company has 2024, so a copied year would be noticed.
        FijarReloj(QDateTime(QDate(2026, 3, 9), QTime(10, 0)));
        // Nothing is launched: each request is kept as verb, colon and target, and reported as
        // successful. The function captures this fixture, so it must be withdrawn before the
        // fixture is destroyed.
        FijarEjecutarShell([this](const QString& destino, const QString& verbo) {
            abiertos << verbo + ": " + destino;
            return true;
        });
    }
    void TearDown() override
    {
        // The window is destroyed before the functions, the clock and the user it works with are
        // taken away.
        ventana.reset();
        FijarEjecutarShell({});
        // Cleared here as well as in the test that sets it, so that a test cut short by an
        // exception cannot make later creations fail.
        FijarPasoCreacionEmpresa({});
        FijarReloj(QDateTime());
        UsuarioActual.clear();
        CodigoEmpresa.clear();
        ConEmpresaActual::TearDown();
    }
    // With no argument the window shows the open company's record; with a code such as "2" it
    // opens ready to create that company.
    frmEmpresas& abrir(const QString& altaRapida = QString())
    {
        return pruebas::AbrirVentanaEmpresas(ventana, altaRapida);
    }
    // Fields are reached by position. The tests use 0 for the code, 1 the name, 3 the address, 4
    // the postal code, 6 the province, 11 the mail, 12 the web page and 28 the year.
    QLineEdit* campo(int i) const { return ventana->bdCampo[size_t(i)]; }
    QString texto(int i) const { return campo(i)->text(); }
    // Taking the focus first makes the previously focused field run its leaving code, as it would
    // for a user. The field written here is not left until the focus moves on, so a test of its
    // leaving code must focus another one afterwards.
    void escribir(int i, const QString& t)
    {
        campo(i)->setFocus();
        campo(i)->setText(t);
    }
    QAction* boton(const char* clave) const { return ventana->toolFichero->findChild<QAction*>(clave); }
    // Reads the file itself and not the window, so it shows what was really stored. The columns of
    // a row are joined with a bar, as in "Salon Centro|Calle Mayor 1|8001".
    QStringList registro()
    {
        return Filas(RutaEnDatos("01.MDB"), "SELECT [Nombre], [Domicilio], [Codigo Postal] FROM [Datos Empresa]");
    }
    std::unique_ptr<frmEmpresas> ventana;
    QStringList abiertos;
    PrincipalFalsa principal;
};

TEST_F(VentanaEmpresas, ShowsTheCompanysRecordWithFiveButtonsAndNoList)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), "Datos de Empresa");
    EXPECT_EQ(ventana->lvLista, nullptr);
    QStringList claves, textos, pistas;
    for (QAction* a : ventana->toolFichero->actions())
        if (!a->isSeparator()) {
            claves << a->objectName();
            textos << a->text();
            pistas << a->statusTip();
        }
    EXPECT_EQ(claves, QStringList({"guardar", "cancelar", "actualizar", "ayuda", "salir"}));
    EXPECT_EQ(textos, QStringList({"Guardar", "Cancelar", "Actualiza", "Ayuda", "Salir"}));
    EXPECT_EQ(pistas, QStringList({"Guarda los datos de la empresa actual en disco.",
                                   "Cancela el proceso de añadir o modificar una empresa ", "Actualizar.", "Ayuda.",
                                   "Cierra esta ventana y vuelve al menu principal."}));
    EXPECT_EQ(texto(0), "1");
    EXPECT_EQ(texto(1), "Salon Centro");
    // The database holds the number 8001; the window pads it to five digits to give back the
    // leading zero.
    EXPECT_EQ(texto(4), "08001");
    EXPECT_EQ(texto(28), "2024");
    EXPECT_EQ(texto(19), "Lucía");
    EXPECT_EQ(texto(17), "Pérez");
    // The code cannot be edited on an existing record. Creation mode enables the same field.
    EXPECT_FALSE(campo(0)->isEnabled());
    EXPECT_FALSE(boton("guardar")->isEnabled());
    EXPECT_FALSE(ventana->CreandoEmpresa());
}

TEST_F(VentanaEmpresas, TheOrdinarySaveStoresOnlyAChangedRecordOfAUserWithTheRight)
{
    const QStringList antes = registro();
    abrir();
    // Nothing changed: nothing asked, nothing written.
    EXPECT_TRUE(ventana->GuardarDatosEmpresa());
    // The save returned true without a dialog, so true also covers having nothing to save and is
    // no proof of a write.
    EXPECT_TRUE(dialogos().preguntas().empty());

    // No name: the mandatory field, whatever else changed.
    escribir(1, QString());
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->GuardarDatosEmpresa());
    EXPECT_EQ(dialogos().textos(), QStringList({"Nombre:. Campo a rellenar obligatorio."}));
    EXPECT_EQ(dialogos().preguntas().back().titulo, "Datos de Empresa");

    // A user without the right: refused, still modified, nothing written.
    escribir(1, "Salón Centro");
    escribir(3, "Calle Nueva 2");
    // The user changes while the window is open, so the right must be checked at the moment of
    // saving and not just on opening.
    UsuarioActual = "luis";
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->GuardarDatosEmpresa());
    EXPECT_EQ(dialogos().textos(), QStringList({"El usuario actual luis no tiene acceso a esta opción."}));
    EXPECT_EQ(dialogos().preguntas().back().icono, Icono::Critico);
    EXPECT_TRUE(ventana->RegistroModificado());
    EXPECT_EQ(texto(3), "Calle Nueva 2");
    // Compares with the row read before the window was opened, which covers both the refused right
    // and the missing name.
    EXPECT_EQ(registro(), antes);

    // With the right: stored, an empty postal code as 0, the caption reloaded.
    UsuarioActual = "ana";
    // An emptied postal code is stored as 0, and the reloaded record shows it padded as 00000.
    escribir(4, QString());
    EXPECT_TRUE(ventana->GuardarDatosEmpresa());
    EXPECT_EQ(registro(), QStringList({"Salón Centro|Calle Nueva 2|0"}));
    EXPECT_EQ(texto(4), "00000");
    EXPECT_FALSE(ventana->RegistroModificado());
    EXPECT_FALSE(boton("guardar")->isEnabled());
    // The caption takes the new name and keeps the user.
    EXPECT_EQ(principal.caption, TituloAplicacion() + ". Usuario: ana. Empresa: 1 - Salón Centro");

    // A save that fails says why and keeps what was typed, still to be saved.
    escribir(3, "Calle Otra 3");
    // Taking the table away under the open window makes the write fail. It gets its name back
    // further down, before registro() reads it again.
    pruebas::RenombrarTabla(empresa->bd(), RutaEnDatos("01.MDB"), "Datos Empresa", "Datos Empresa fuera");
    dialogos().reiniciar();
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->GuardarDatosEmpresa());
    ASSERT_EQ(dialogos().textos().size(), 1);
    EXPECT_TRUE(dialogos().textos()[0].startsWith("Se ha producido el error")) << dialogos().textos()[0].toStdString();
    EXPECT_TRUE(ventana->RegistroModificado());
    EXPECT_EQ(texto(3), "Calle Otra 3");
    pruebas::RenombrarTabla(empresa->bd(), RutaEnDatos("01.MDB"), "Datos Empresa fuera", "Datos Empresa");
    EXPECT_EQ(registro(), QStringList({"Salón Centro|Calle Nueva 2|0"}));
}

TEST_F(VentanaEmpresas, CreationModeStartsFromTheOpenCompanyWithTheCodeTheYearAndNoName)
{
    abrir("2");
    EXPECT_TRUE(ventana->CreandoEmpresa());
    EXPECT_EQ(texto(0), "2");
    EXPECT_TRUE(campo(0)->isEnabled());
    // The year comes from the fixed clock, while the address below is copied from the open
    // company, whose own year is 2024.
    EXPECT_EQ(texto(28), "2026");
    EXPECT_EQ(texto(1), QString());
    EXPECT_TRUE(campo(1)->hasFocus());
    EXPECT_EQ(texto(3), "Calle Mayor 1");
    EXPECT_TRUE(boton("guardar")->isEnabled());
    EXPECT_TRUE(boton("cancelar")->isEnabled());
    // Typing marks nothing.
    escribir(3, "Gran Vía 7");
    // Save is enabled in this mode although the record never counts as modified, so
    // RegistroModificado() cannot tell whether a new company still has to be saved.
    EXPECT_FALSE(ventana->RegistroModificado());

    // Cancelling goes back to the record; the next activation creates again.
    escribir(1, "Salón Norte");
    ventana->cancela_registro();
    EXPECT_FALSE(ventana->CreandoEmpresa());
    EXPECT_EQ(texto(0), "1");
    EXPECT_EQ(texto(1), "Salon Centro");
    EXPECT_EQ(texto(3), "Calle Mayor 1");
    // The window remembers the code it was opened with: activating it again returns to creation
    // with 2 and an empty name, and the typed "Salón Norte" is gone.
    ventana->activar();
    EXPECT_TRUE(ventana->CreandoEmpresa());
    EXPECT_EQ(texto(0), "2");
    EXPECT_EQ(texto(1), QString());
}

TEST_F(VentanaEmpresas, ACreationMakesTheFileSaysSoClosesAndRestarts)
{
    // The file name pads the typed code to two digits: "2" gives 02.MDB, while "08" is already
    // long enough and gives 08.MDB. Each case needs a code of its own, because the files of
    // earlier cases stay in the data folder and an existing one is refused.
    const struct {
        const char* tecleado;
        const char* fichero;
    } casos[] = {{"2", "02.MDB"}, {"7", "07.MDB"}, {"08", "08.MDB"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        abrir("2");
        // The window was opened with 2, but the code in the field decides the file.
        escribir(0, c.tecleado);
        escribir(1, "Salón Norte");
        escribir(3, "Gran Vía 7");
        ventana->Observaciones->setPlainText("Abre en enero");
        dialogos().reiniciar();
        // Si accepts copying the pending documents; Aceptar closes the notice that the company was
        // created.
        dialogos().responder(Respuesta::Si);
        dialogos().responder(Respuesta::Aceptar);
        // The same main window serves all the cases, so the restart is measured as a difference.
        const int reinicios = principal.reinicios;
        EXPECT_TRUE(ventana->GuardarDatosEmpresa());
        ASSERT_EQ(dialogos().preguntas().size(), 2u);
        EXPECT_EQ(dialogos().preguntas()[0].texto, "¿Desea copiar los datos de los Albaranes Pendientes de Facturar y "
                                                   "Pagos y Cobros Pendientes?");
        EXPECT_EQ(dialogos().preguntas()[0].titulo, "Copiar Albarares de Venta y de Compra");
        // The notice repeats the code as typed, so the last case says 08 and not 8.
        EXPECT_EQ(dialogos().preguntas()[1].texto,
                  QStringLiteral("Nueva Empresa %1 - Salón Norte creada correctamente.").arg(c.tecleado));
        EXPECT_EQ(dialogos().preguntas()[1].titulo, "Crear Nueva Empresa");
        EXPECT_EQ(Filas(RutaEnDatos(c.fichero), "SELECT [Nombre], [Domicilio], [Observaciones], [Año] FROM [Datos Empresa]"),
                  QStringList({"Salón Norte|Gran Vía 7|Abre en enero|2026"}));
        EXPECT_FALSE(ventana->isVisible());
        // Pending events run before the count is read, so a restart queued until the window has
        // closed is included.
        QApplication::processEvents();
        EXPECT_EQ(principal.reinicios, reinicios + 1);
        // The open company is still the one open, unchanged.
        EXPECT_EQ(FicheroEmpresa, "01.MDB");
        EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
        EXPECT_EQ(registro(), QStringList({"Salon Centro|Calle Mayor 1|8001"}));
    }
}

TEST_F(VentanaEmpresas, ARefusedOrFailedCreationKeepsTheWindowCreatingWithWhatWasTyped)
{
    // Three cases are refused because of what was typed, and the last one fails midway. falla
    // installs the failing step just for its own case.
    const struct {
        const char* nombre;
        const char* codigo;
        const char* empresa;
        bool falla;
        const char* mensaje; // the start of the second box
    } casos[] = {
        {"no code", "", "Salón Norte", false, "Código:. Campo a rellenar obligatorio."},
        {"no name", "2", "", false, "Nombre:. Campo a rellenar obligatorio."},
        {"the code's file exists", "1", "Salón Norte", false, "Este código ya existe."},
        {"a step fails", "2", "Salón Norte", true, "Se ha producido el error nº 61."},
    };
    // One window goes through all the cases, so each also shows that the previous failure left it
    // able to try again.
    abrir("2");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir(0, c.codigo);
        escribir(1, c.empresa);
        escribir(3, "Gran Vía 7");
        if (c.falla)
            FijarPasoCreacionEmpresa([](const QString& p) {
                // Only the step called "documentos" throws, so the creation is already under way
                // and has its own work to clear up.
                if (p == QLatin1String("documentos"))
                    throw ErrorNumerado(61, "El disco está lleno");
            });
        dialogos().reiniciar();
        // The question about pending documents comes first even when the code or the name is
        // missing, so No answers it and the refusal is always the second box.
        dialogos().responder(Respuesta::No);
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->GuardarDatosEmpresa());
        // Withdrawn before the assertions, since the next one can end the test.
        FijarPasoCreacionEmpresa({});
        ASSERT_EQ(dialogos().textos().size(), 2);
        EXPECT_TRUE(dialogos().textos()[1].startsWith(c.mensaje)) << dialogos().textos()[1].toStdString();
        EXPECT_TRUE(ventana->CreandoEmpresa());
        EXPECT_EQ(texto(0), c.codigo);
        EXPECT_EQ(texto(1), c.empresa);
        EXPECT_EQ(texto(3), "Gran Vía 7");
        EXPECT_FALSE(pruebas::HayFichero("02.MDB"));
        // A half-made company must not remain either, under its final name or under a name with
        // nueva_.
        EXPECT_FALSE(pruebas::HayFichero("nueva_"));
        EXPECT_EQ(principal.reinicios, 0);
        EXPECT_TRUE(BaseDatosEmpresaAbierta.isOpen());
    }
    // The recorded dialogs are still those of the last case, the one that failed midway.
    EXPECT_TRUE(dialogos().textos()[1].contains("No se ha creado la empresa 2; la empresa abierta sigue como estaba"));
}

TEST_F(VentanaEmpresas, WithNoCompanyOpenTheWindowWorksOnTheTemplate)
{
    // The template as the program's first start makes it (with its own users database).
    QFile::remove(RutaEnDatos("USUARIOS.MDB"));
    CrearBasesIniciales();
    // Kept to prove at the end that creating from the template only reads it.
    const QByteArray plantilla = pruebas::Bytes(RutaEnDatos("MODELO.MDB"));
    // The connection and the file name are both cleared, so that neither still points to a
    // company.
    BaseDatosEmpresaAbierta.Close();
    FicheroEmpresa.clear();

    // Opened to show the record: nothing to show, only help and exit.
    abrir();
    EXPECT_EQ(texto(1), QString());
    EXPECT_FALSE(campo(1)->isEnabled());
    EXPECT_FALSE(boton("guardar")->isEnabled());
    EXPECT_TRUE(boton("ayuda")->isEnabled());
    EXPECT_TRUE(boton("salir")->isEnabled());
    ventana.reset();

    // Opened to create: every control enabled, the code and the year filled in.
    abrir("2");
    EXPECT_EQ(texto(0), "2");
    EXPECT_EQ(texto(28), "2026");
    EXPECT_EQ(texto(3), QString());
    EXPECT_TRUE(campo(3)->isEnabled());
    EXPECT_TRUE(ventana->Observaciones->isEnabled());
    escribir(1, "Salón Norte");
    dialogos().responder(Respuesta::No);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(ventana->GuardarDatosEmpresa());
    // Estado is never typed in this test, so its value has to come from the template or from the
    // creation itself.
    EXPECT_EQ(Filas(RutaEnDatos("02.MDB"), "SELECT [Codigo], [Nombre], [Estado] FROM [Datos Empresa]"),
              QStringList({"2|Salón Norte|Pagado"}));
    EXPECT_EQ(pruebas::Bytes(RutaEnDatos("MODELO.MDB")), plantilla);
    // The new company is created but not opened: the program still has none.
    EXPECT_TRUE(FicheroEmpresa.isEmpty());
}

TEST_F(VentanaEmpresas, TheFieldsFillTheProvinceOpenTheLinksAndTakeTheKeypad)
{
    abrir();
    // Leaving the postal code fills the province only when the setting says so.
    for (const auto& [ajuste, provincia] : {std::pair{"Si", "Madrid"}, std::pair{"", "Bizkaia"}}) {
        GuardarConfiguracion("Opciones", "ComprobarProvincia", ajuste);
        // A province that does not match 28001, so the result shows whether it was replaced:
        // Madrid with the setting at Si, Bizkaia untouched without it.
        escribir(6, "Bizkaia");
        escribir(4, "28001");
        // Moving on to another field is what leaves the postal code and triggers the lookup.
        campo(5)->setFocus();
        EXPECT_EQ(texto(6), QString(provincia)) << ajuste;
    }
    // TearDown does not reset this setting, so the test does it.
    GuardarConfiguracion("Opciones", "ComprobarProvincia", QString());

    escribir(11, "salon@example.com");
    escribir(12, "https://salon.example.com");
    QTest::mouseDClick(campo(11), Qt::LeftButton);
    QTest::mouseDClick(campo(12), Qt::LeftButton);
    // The mail address gets a mailto: prefix, while the web address is passed on as typed.
    EXPECT_EQ(abiertos, QStringList({"open: mailto:salon@example.com", "open: https://salon.example.com"}));

    // The year takes the numeric keypad; a text field the on-screen keyboard.
    campo(28)->setFocus();
    {
        pruebas::Conductor c;
        // Registered before the button is pressed, because the keypad opens and is answered inside
        // btnTeclado_Click().
        c.cuando<frmCantidadPrecio>([](frmCantidadPrecio& k) {
            // Empties the keypad first, so the four digits make 2025 whatever it started with.
            k.on_btnLimpiar_clicked();
            for (int d : {2, 0, 2, 5})
                k.on_btnNumero_clicked(d);
            k.on_btnAceptar_clicked();
        });
        ventana->btnTeclado_Click();
    }
    EXPECT_EQ(texto(28), "2025");
    // This keyboard appends to the text it is given. The field already ends in S.L., so the
    // doubled ending below proves that the current text was handed over and the answer written
    // back.
    RegistrarTeclado([](int modelo, const QString& inicial) -> std::optional<QString> {
        EXPECT_EQ(modelo, 2);
        return inicial + " S.L.";
    });
    // Qt gives a field the focus only in the active window, and the keypad may have taken that
    // place.
    QApplication::setActiveWindow(ventana.get());
    campo(2)->setFocus();
    // The button works on the last field focused. If this were not 2, the keyboard's text would
    // end up elsewhere, so the test stops here.
    ASSERT_EQ(ventana->UltimoCampo, 2);
    ventana->btnTeclado_Click();
    RegistrarTeclado({});
    EXPECT_EQ(texto(2), "Peluquería Centro S.L. S.L.");
}

TEST_F(VentanaEmpresas, TheKeyboardButtonDoesNothingBeforeAFieldHadTheFocus)
{
    // Built directly and not shown, since abrir() could let a field take the focus.
    ventana = std::make_unique<frmEmpresas>();
    RegistrarTeclado([](int, const QString&) -> std::optional<QString> {
        ADD_FAILURE() << "the keyboard opened";
        return std::nullopt;
    });
    // The value held while no field has had the focus; the button must notice it and not use it as
    // a field position.
    EXPECT_EQ(ventana->UltimoCampo, 99);
    ventana->btnTeclado_Click();
    RegistrarTeclado({});
}

TEST_F(VentanaEmpresas, EnterInTheRemarksMakesALineOrOffersTheSave)
{
    abrir();
    // Presses Return in the remarks. What follows depends on whether they hold text and whether
    // the record has changed.
    auto intro = [this] {
        ventana->Observaciones->setFocus();
        QTest::keyClick(ventana->Observaciones, Qt::Key_Return);
    };
    // Empty remarks and nothing changed: nothing happens.
    intro();
    EXPECT_TRUE(dialogos().preguntas().empty());
    EXPECT_EQ(ventana->Observaciones->toPlainText(), QString());
    // Remarks with text: a new line.
    ventana->Observaciones->setPlainText("Abre a las nueve");
    // setPlainText() leaves the cursor at the start, where Return would put the new line before
    // the text.
    ventana->Observaciones->moveCursor(QTextCursor::End);
    intro();
    EXPECT_EQ(ventana->Observaciones->toPlainText(), "Abre a las nueve\n");
    // Empty again with a change made: the save question; Yes saves.
    ventana->Observaciones->clear();
    escribir(3, "Calle Nueva 2");
    dialogos().responder(Respuesta::Si);
    intro();
    EXPECT_EQ(dialogos().textos(), QStringList({"¿Guardar los datos de la empresa actual?"}));
    EXPECT_EQ(registro(), QStringList({"Salon Centro|Calle Nueva 2|8001"}));
    // After the save the focus goes on to field 2 and does not stay in the remarks.
    EXPECT_TRUE(campo(2)->hasFocus());
}

} // namespace
