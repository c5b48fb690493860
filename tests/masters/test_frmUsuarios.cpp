// The users window: its grid of rights, the two passwords that are never
// kept as typed, the refusals that leave the users database untouched
// ("Supervisor", oneself, each missing right), new and duplicated users,
// the save question, and the test mail against a loopback mail server.

#include "SmtpFalso.h"
#include "apoyo/EmpresaPrueba.h"
#include "core/Contrasenas.h"
#include "core/ModGlobales.h"
#include "core/Secretos.h"
#include "masters/ventanas/frmUsuarios.h"
#include "schema/Esquema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <QToolBar>

#include <functional>

using namespace brv;
using pruebas::SmtpFalso;

namespace {

// The tests give commands to the users window and then check the users table through a connection
// of their own, so they see what was stored and not what the window holds. The fixture creates
// Ana, Supervisor and Zoe in SetUp, and the window opens on Zoe, the last by name. Passwords are
// checked by how they behave: the user's own must match its hash, and the mail one must open to
// the original text. Refusals are tested by comparing the table before and after. Dialog answers
// are queued before each command, and loops discard the window and the dialog record between
// cases.
const QStringList& todos() { return esquema::CodigosPermiso(); }

// Makes a user who lacks exactly one right, so a refusal can have no other cause. The list is
// copied first, leaving the shared one whole.
QStringList todosMenos(const QString& codigo)
{
    QStringList r = todos();
    r.removeAll(codigo);
    return r;
}

// Fixture with three users and one window. The static helpers open and close the users database on
// each call, so they can be used before the window exists and after it has saved.
class VentanaUsuarios : public pruebas::ConEmpresa {
protected:
    void SetUp() override
    {
        ConEmpresa::SetUp();
        // Set back to false in TearDown, so the setting does not carry over into other tests.
        FijarCosteMinimoContrasenas(true);
        empresa->baseUsuarios();
        empresa->usuario(QStringLiteral("Ana"), QString(), todos());
        empresa->usuario(QStringLiteral("Supervisor"), QString(), {QStringLiteral("C11")});
        // Zoe sorts last, which makes her the user shown on opening. Her two rights, C41 and C164,
        // are boxes 5 and 42 of the grid.
        empresa->usuario(QStringLiteral("Zoe"), QStringLiteral("vieja"), {QStringLiteral("C41"), QStringLiteral("C164")});
        UsuarioActual = QStringLiteral("Ana");
    }
    void TearDown() override
    {
        ventana.reset();
        UsuarioActual.clear();
        FijarCosteMinimoContrasenas(false);
        ConEmpresa::TearDown();
    }
    frmUsuarios& abrir()
    {
        ventana = std::make_unique<frmUsuarios>();
        return *ventana;
    }
    static dao::Database base()
    {
        return dao::Database::OpenDatabase(QStringLiteral("USUARIOS.MDB"), false, false,
                                           QStringLiteral(";PWD=") + ClaveBaseUsuarios);
    }
    // A user's row: column → value.
    static QVariantMap fila(const QString& usuario)
    {
        dao::Database bd = base();
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Usuarios] WHERE [Usuario] = ?"), {usuario});
        QVariantMap r;
        // An unknown user gives an empty map, which the tests use to tell whether a row exists.
        if (!rs.Eof())
            for (int i = 0; i < rs.FieldCount(); ++i)
                r[rs.FieldName(i)] = rs(rs.FieldName(i));
        rs.Close();
        bd.Close();
        return r;
    }
    // The whole table, one text per row.
    static QStringList tabla()
    {
        dao::Database bd = base();
        dao::Recordset rs = bd.OpenRecordset(QStringLiteral("SELECT * FROM [Usuarios] ORDER BY [Usuario]"));
        QStringList filas;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList t;
            // Every column takes part, so a change anywhere in a row shows in the comparison. A
            // Null and an empty text look the same here.
            for (int i = 0; i < rs.FieldCount(); ++i)
                t << rs(rs.FieldName(i)).toString();
            filas << t.join(QLatin1Char('|'));
        }
        rs.Close();
        bd.Close();
        return filas;
    }
    // As the tests use them: 0 is the user, 1 the password, 2 the full name, 3 the mail password,
    // 4 the mail server, 5 the mail account, 6 the mail address and 7 the port.
    QLineEdit* campo(int i) const { return ventana->bdCampo[size_t(i)]; }
    // Types into a box as the user would (replacing what it holds).
    static void teclear(QLineEdit* c, const QString& texto)
    {
        // A password box opens with a mask in it, so the old content is selected and deleted
        // first; otherwise the keys would be added to the mask. An empty text just clears the box.
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texto);
    }
    std::unique_ptr<frmUsuarios> ventana;
};

} // namespace

TEST_F(VentanaUsuarios, OpensOnTheLastUserWithItsRightsInTheGrid)
{
    abrir();
    EXPECT_EQ(ventana->windowTitle(), QStringLiteral("Usuarios"));
    EXPECT_EQ(campo(0)->text(), QStringLiteral("Zoe"));
    // An existing user's name cannot be edited; the box takes a name only for a new user.
    EXPECT_FALSE(campo(0)->isEnabled());
    // Stops here on a wrong size, because the loop below indexes all 43 boxes.
    ASSERT_EQ(ventana->chkUsuarios.size(), 43u);
    // Zoe holds C41 (box 5) and C164 (box 42), nothing else.
    for (size_t i = 0; i < 43; ++i)
        EXPECT_EQ(ventana->chkUsuarios[i]->isChecked(), i == 5 || i == 42) << i;
    // A stored password shows a mask, never the stored text.
    EXPECT_FALSE(campo(1)->text().isEmpty());
    // The mask must not be the password itself, even though the echo mode already hides it on
    // screen.
    EXPECT_NE(campo(1)->text(), QStringLiteral("vieja"));
    EXPECT_EQ(campo(1)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(ventana->ddlAuthenticationType->count(), 4);
    EXPECT_EQ(ventana->ddlAuthenticationType->itemText(1), QStringLiteral("POP3"));
}

TEST_F(VentanaUsuarios, TypedPasswordsAreStoredHashedAndSealed)
{
    abrir();
    // Has to come before the typing, as the name box is disabled while an existing user is shown.
    ventana->nuevo_registro();
    teclear(campo(0), QStringLiteral("Luis"));
    teclear(campo(1), QStringLiteral("abc123"));
    teclear(campo(2), QStringLiteral("Luis Pardo"));
    teclear(campo(3), QStringLiteral("correo-secreto"));
    // Box 39 is C161. The checks on C161 and its neighbour C162 show that the click reached the
    // right column and no further.
    ventana->chkUsuarios[39]->click();
    ASSERT_TRUE(ventana->guarda_registro());
    const QVariantMap r = fila(QStringLiteral("Luis"));
    const QString contrasena = r.value(QStringLiteral("Contraseña")).toString();
    const QString correo = r.value(QStringLiteral("PASS CORREO")).toString();
    EXPECT_FALSE(contrasena.contains(QStringLiteral("abc123")));
    EXPECT_TRUE(EsContrasenaCifrada(contrasena));
    // The stored text cannot be compared with the password, so the check asks whether "abc123"
    // matches the hash.
    EXPECT_TRUE(ContrasenaCorrecta(contrasena, QStringLiteral("abc123")));
    EXPECT_FALSE(correo.contains(QStringLiteral("correo-secreto")));
    EXPECT_TRUE(EsSecretoSellado(correo));
    // Unlike the user's password, this one must be recoverable, since the mail server has to be
    // given it.
    EXPECT_EQ(AbrirSecreto(correo), QStringLiteral("correo-secreto"));
    EXPECT_TRUE(r.value(QStringLiteral("C161")).toBool());
    EXPECT_FALSE(r.value(QStringLiteral("C162")).toBool());
    // Shown again, neither box holds the password.
    EXPECT_NE(campo(1)->text(), QStringLiteral("abc123"));
    EXPECT_NE(campo(3)->text(), QStringLiteral("correo-secreto"));
}

TEST_F(VentanaUsuarios, AnUntouchedPasswordKeepsItsValueAndAClearOneIsSealedAtTheSave)
{
    dao::Database bd = base();
    // Writes a mail password in clear straight into the table, before the window loads the row.
    bd.Execute(QStringLiteral("UPDATE [Usuarios] SET [PASS CORREO] = 'plano' WHERE [Usuario] = 'Zoe'"));
    bd.Close();
    abrir();
    // Only the full name changes. Both password boxes still show their masks, and the save must
    // not take a mask for a new password.
    teclear(campo(2), QStringLiteral("Zoe Ruiz"));
    ASSERT_TRUE(ventana->guarda_registro());
    QVariantMap r = fila(QStringLiteral("Zoe"));
    EXPECT_EQ(r.value(QStringLiteral("Nombre")).toString(), QStringLiteral("Zoe Ruiz"));
    EXPECT_TRUE(EsContrasenaCifrada(r.value(QStringLiteral("Contraseña")).toString()));
    EXPECT_TRUE(ContrasenaCorrecta(r.value(QStringLiteral("Contraseña")).toString(), QStringLiteral("vieja")));
    EXPECT_TRUE(EsSecretoSellado(r.value(QStringLiteral("PASS CORREO")).toString()));
    EXPECT_EQ(AbrirSecreto(r.value(QStringLiteral("PASS CORREO")).toString()), QStringLiteral("plano"));

    // Saved again untouched, the hash stays the very same text.
    const QString hash = r.value(QStringLiteral("Contraseña")).toString();
    teclear(campo(2), QStringLiteral("Zoe R."));
    ASSERT_TRUE(ventana->guarda_registro());
    // Comparing the text is stricter than asking whether "vieja" still matches, which a newly made
    // hash would pass as well.
    EXPECT_EQ(fila(QStringLiteral("Zoe")).value(QStringLiteral("Contraseña")).toString(), hash);

    // Emptying the box removes the password.
    teclear(campo(1), QString());
    ASSERT_TRUE(ventana->Modificado());
    ASSERT_TRUE(ventana->guarda_registro());
    // An emptied box is stored as an empty text and not as the hash of one.
    EXPECT_EQ(fila(QStringLiteral("Zoe")).value(QStringLiteral("Contraseña")).toString(), QString());
}

// Each refusal for the one thing that forbids it: the database stays as it was.
TEST_F(VentanaUsuarios, RefusedCommandsLeaveTheUsersUnchanged)
{
    empresa->usuario(QStringLiteral("sinC162"), QString(), todosMenos(QStringLiteral("C162")));
    empresa->usuario(QStringLiteral("sinC163"), QString(), todosMenos(QStringLiteral("C163")));
    empresa->usuario(QStringLiteral("sinC164"), QString(), todosMenos(QStringLiteral("C164")));
    // usuario is who gives the command and mostrado is the user on screen when it is given; the
    // two are the same only when deleting oneself.
    struct Caso {
        const char* nombre;
        QString usuario;
        QString mostrado;
        std::function<void(frmUsuarios&)> orden;
        QString mensaje;
    };
    const Caso casos[] = {
        {"new user without C162", QStringLiteral("sinC162"), QStringLiteral("Zoe"),
         [](frmUsuarios& v) { v.nuevo_registro(); },
         QStringLiteral("El usuario actual sinC162 no tiene acceso a esta opción.")},
        {"duplicate without C162", QStringLiteral("sinC162"), QStringLiteral("Zoe"),
         [](frmUsuarios& v) { v.duplica_registro(); },
         QStringLiteral("El usuario actual sinC162 no tiene acceso a esta opción.")},
        {"save without C163", QStringLiteral("sinC163"), QStringLiteral("Zoe"),
         [](frmUsuarios& v) {
             // Gives the save a change to store, so the refusal is met by a real save.
             v.chkUsuarios[0]->click();
             v.guarda_registro();
         },
         QStringLiteral("El usuario actual sinC163 no tiene acceso a esta opción.")},
        {"delete without C164", QStringLiteral("sinC164"), QStringLiteral("Zoe"),
         [](frmUsuarios& v) { v.elimina_registro(); },
         QStringLiteral("El usuario actual sinC164 no tiene acceso a esta opción.")},
        {"delete Supervisor with every right", QStringLiteral("Ana"), QStringLiteral("Supervisor"),
         [](frmUsuarios& v) { v.elimina_registro(); }, QStringLiteral("Imposible eliminar el usuario con este código.")},
        {"delete oneself", QStringLiteral("Ana"), QStringLiteral("Ana"), [](frmUsuarios& v) { v.elimina_registro(); },
         QStringLiteral("No te puedes borrar a ti mismo \r\nCambia antes de Usuario Por Favor")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        UsuarioActual = c.usuario;
        // Taken after the extra users were added and before the window opens, so any difference
        // comes from the command.
        const QStringList antes = tabla();
        abrir();
        // Stops if the wrong user is on screen, since the delete commands act on the one shown.
        ASSERT_TRUE(ventana->buscarYMostrar(c.mostrado));
        dialogos().responder(Respuesta::Aceptar);
        c.orden(*ventana);
        // Exactly one message is expected. In the delete cases this also shows that no
        // confirmation was asked before the refusal.
        EXPECT_EQ(dialogos().textos(), QStringList({c.mensaje}));
        EXPECT_EQ(tabla(), antes);
        ventana.reset();
        // Clears the texts and answers, so the next case compares only its own dialogs.
        dialogos().reiniciar();
    }
}

TEST_F(VentanaUsuarios, DeletingShowsThePreviousUser)
{
    abrir();
    dialogos().responder(Respuesta::Si);
    ventana->elimina_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Confirma la eliminación del usuario \nZoe - Zoe"}));
    EXPECT_TRUE(fila(QStringLiteral("Zoe")).isEmpty());
    // The order is Ana, Supervisor, Zoe, so the user before the deleted one is Supervisor.
    EXPECT_EQ(campo(0)->text(), QStringLiteral("Supervisor"));
}

TEST_F(VentanaUsuarios, ANewUserWhoseNameExistsIsRefusedAndKeepsTheOtherValues)
{
    abrir();
    const QStringList antes = tabla();
    ventana->nuevo_registro();
    campo(0)->setText(QStringLiteral("Supervisor"));
    campo(2)->setText(QStringLiteral("Otro"));
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_FALSE(ventana->guarda_registro());
    EXPECT_EQ(dialogos().textos(), QStringList({"Este usuario ya existe."}));
    // Only the clashing name is cleared; the rest of the form stays for another try.
    EXPECT_EQ(campo(0)->text(), QString());
    EXPECT_EQ(campo(2)->text(), QStringLiteral("Otro"));
    // The form is still entering a new user, so it has not switched to the existing Supervisor.
    EXPECT_TRUE(ventana->EnAlta());
    EXPECT_EQ(tabla(), antes);
}

TEST_F(VentanaUsuarios, DuplicatingCopiesTheShownUserUnderANameOfTwentyCharacters)
{
    abrir(); // on Zoe, whose password is "vieja"
    // This text has 30 characters. The first 20 end at "vei", and the copy is stored under that
    // shortened name.
    dialogos().responderTexto(QStringLiteral("Nombre-de-mas-de-veinte-letras"));
    ventana->duplica_registro();
    EXPECT_EQ(dialogos().textos(), QStringList({"Introduzca el nuevo usuario: "}));
    const QString nuevo = QStringLiteral("Nombre-de-mas-de-vei");
    const QVariantMap r = fila(nuevo);
    ASSERT_FALSE(r.isEmpty());
    // The copy logs in with the same password as the original, although the window shows only a
    // mask of it.
    EXPECT_TRUE(ContrasenaCorrecta(r.value(QStringLiteral("Contraseña")).toString(), QStringLiteral("vieja")));
    EXPECT_TRUE(r.value(QStringLiteral("C41")).toBool());
    EXPECT_TRUE(r.value(QStringLiteral("C164")).toBool());
    EXPECT_FALSE(r.value(QStringLiteral("C11")).toBool());
    EXPECT_EQ(campo(0)->text(), nuevo);
    dialogos().reiniciar();

    // Taken again because the first duplicate added a row.
    const QStringList antes = tabla();
    dialogos().responderTexto(QStringLiteral("Ana"));
    dialogos().responder(Respuesta::Aceptar);
    ventana->duplica_registro();
    // The name prompt comes first in the list, so the refusal is the last text.
    EXPECT_EQ(dialogos().textos().last(), QStringLiteral("Ya existe un usuario con ese código."));
    EXPECT_EQ(tabla(), antes);
}

// Yes to the save question with a save that is refused: the move stops and the edits stay.
TEST_F(VentanaUsuarios, YesToTheSaveQuestionWithARefusedSaveKeepsTheEdits)
{
    empresa->usuario(QStringLiteral("sinC163"), QString(), todosMenos(QStringLiteral("C163")));
    UsuarioActual = QStringLiteral("sinC163");
    abrir();
    teclear(campo(2), QStringLiteral("Cambiado"));
    // Two answers for two dialogs: yes to saving, then accepting the message that refuses it.
    dialogos().responder(Respuesta::Si);
    dialogos().responder(Respuesta::Aceptar);
    ventana->IrPrimerRegistro();
    EXPECT_EQ(dialogos().textos(),
              QStringList({"El usuario actual ha sufrido modificaciones. ¿Desea guardar los cambios?",
                           "El usuario actual sinC163 no tiene acceso a esta opción."}));
    // Ana would be the first user, so Zoe still on screen shows that the move was given up.
    EXPECT_EQ(campo(0)->text(), QStringLiteral("Zoe"));
    EXPECT_EQ(campo(2)->text(), QStringLiteral("Cambiado"));
    EXPECT_TRUE(ventana->Modificado());
}

TEST_F(VentanaUsuarios, TheTestMailUsesTheAccountAsTypedAndLogsTheOutcome)
{
    struct Caso {
        const char* nombre;
        QString clave;
        bool enviado;
        QString mensaje;
        // Empty when no error line is expected in the log.
        QString lineaError;
    };
    // Code 535 is the SMTP reply to a failed log-in, so the second case gets as far as the server
    // and is turned down there.
    const Caso casos[] = {
        {"accepted", QStringLiteral("clave-correo"), true, QStringLiteral("Mensaje enviado satisfactoriamente"), QString()},
        {"wrong password", QStringLiteral("mala"), false, QStringLiteral("Compruebe los datos. El mensaje no pudo enviarse."),
         QStringLiteral("Error 535: ")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new server for each case, so the password and recipients it recorded belong to this
        // case alone.
        SmtpFalso servidor;
        abrir();
        campo(4)->setText(QStringLiteral("127.0.0.1"));
        campo(7)->setText(QString::number(servidor.puerto()));
        campo(5)->setText(servidor.usuarioValido);
        // Typed with keys so that it replaces the mask. Nothing is saved before the test mail, so
        // the password has to be taken from the box.
        teclear(campo(3), c.clave);
        campo(6)->setText(QStringLiteral("zoe@salon.test"));
        ventana->ddlAuthenticationType->setCurrentIndex(2);
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_EQ(ventana->cmdProbarCorreo_Click(), c.enviado);
        EXPECT_EQ(dialogos().textos(), QStringList({c.mensaje}));
        // The server must receive the password as typed, even when it is the wrong one.
        EXPECT_EQ(servidor.claveVista, c.clave);
        // From the user to himself, once the server took the log-in.
        EXPECT_EQ(servidor.destinatarios, c.enviado ? QStringList({"<zoe@salon.test>"}) : QStringList());
        // Read before cmdAceptar_Click, which empties the log.
        const QString log = ventana->txtStatus->toPlainText();
        EXPECT_TRUE(log.contains(QStringLiteral("220 falso ESMTP listo")));
        // The log records the conversation with the server, but the password must not appear in it
        // as typed.
        EXPECT_FALSE(log.contains(c.clave));
        if (!c.lineaError.isEmpty()) {
            EXPECT_TRUE(log.contains(c.lineaError));
        }
        EXPECT_FALSE(ventana->p->isHidden());
        ventana->cmdAceptar_Click();
        EXPECT_TRUE(ventana->p->isHidden());
        EXPECT_TRUE(ventana->txtStatus->toPlainText().isEmpty());
        // The test stores nothing.
        EXPECT_TRUE(fila(QStringLiteral("Zoe")).value(QStringLiteral("SMTP")).toString().isEmpty());
        ventana.reset();
        dialogos().reiniciar();
    }
}

TEST_F(VentanaUsuarios, TheTestMailWithTheStoredPasswordOpensItOnlyToSend)
{
    SmtpFalso servidor;
    dao::Database bd = base();
    // Sealed as the window itself would store it, and written before the window loads Zoe's row.
    bd.Execute(QStringLiteral("UPDATE [Usuarios] SET [PASS CORREO] = ? WHERE [Usuario] = 'Zoe'"),
               {SellarSecreto(servidor.claveValida)});
    bd.Close();
    abrir();
    campo(4)->setText(QStringLiteral("127.0.0.1"));
    campo(7)->setText(QString::number(servidor.puerto()));
    campo(5)->setText(servidor.usuarioValido);
    campo(6)->setText(QStringLiteral("zoe@salon.test"));
    // Entry 3 makes the log-in use PLAIN, as the server reports below.
    ventana->ddlAuthenticationType->setCurrentIndex(3);
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(ventana->cmdProbarCorreo_Click());
    EXPECT_EQ(servidor.metodo, QStringLiteral("PLAIN"));
    // Box 3 was not touched, so the password came from the stored value, opened for the sending.
    EXPECT_EQ(servidor.claveVista, servidor.claveValida);
    // Sending must not leave the opened password in the box.
    EXPECT_NE(campo(3)->text(), servidor.claveValida);
}

TEST_F(VentanaUsuarios, AnUnusablePortIsRefusedAndNoMailIsAttempted)
{
    // No number at all, zero, and one above 65535, the highest TCP port.
    for (const char* puerto : {"", "0", "70000"}) {
        SCOPED_TRACE(puerto);
        // The server listens although its port is never typed; its connection count gives the
        // check below something to read.
        SmtpFalso servidor;
        abrir();
        campo(4)->setText(QStringLiteral("127.0.0.1"));
        campo(7)->setText(QString::fromLatin1(puerto));
        campo(6)->setText(QStringLiteral("zoe@salon.test"));
        dialogos().responder(Respuesta::Aceptar);
        EXPECT_FALSE(ventana->cmdProbarCorreo_Click());
        EXPECT_EQ(dialogos().textos(), QStringList({kPuertoNoValido}));
        // Lets the event loop run for a moment, so that a connection already under way would be
        // counted.
        QTest::qWait(20);
        EXPECT_EQ(servidor.conexiones, 0);
        EXPECT_TRUE(ventana->p->isHidden());
        ventana.reset();
        dialogos().reiniciar();
    }
}

// The users have no search: neither its button nor its key (the search looks in the company file).
TEST_F(VentanaUsuarios, HasNoSearch)
{
    abrir();
    // The button is still in the toolbar and merely hidden, so the key has to be tested
    // separately.
    QAction* buscar = ventana->toolFichero->findChild<QAction*>(QStringLiteral("buscar"));
    ASSERT_NE(buscar, nullptr);
    EXPECT_FALSE(buscar->isVisible());
    ventana->show();
    QApplication::setActiveWindow(ventana.get());
    // Without an active window the key might not reach the box, and the check for no dialog would
    // pass without proving anything.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    QApplication::processEvents();
    ventana->bdCampo[2]->setFocus();
    QTest::keyClick(ventana->bdCampo[2], Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(dialogos().textos().isEmpty());
}
