#pragma once
// A lock that the operating system holds on a file for the one holder that
// took it, and lets go of when that holder's process ends, however it ends:
// killed, crashed, or the machine switched off. It keeps a run that must be
// the only one of its kind (a transfer to the accounting package, the
// writing of a bank file) from meeting another, in this program or in
// another, and a run that died never leaves a lock that nobody holds.
//
// The file itself means nothing: it is created when missing, left where it
// is afterwards and never removed (removing it while another process waits
// on it would let a third take a lock on a new file of the same name). A
// file left by an earlier version of the program, empty or not, is taken
// like any other.
//
// On Linux and macOS it is a flock() lock on an open file description; a
// second holder in the same process is refused as one in another process
// is (on a network file system Linux keeps it as a lock of the whole file
// held per process, which still keeps workstations apart). The descriptor is not inherited by programs this one starts, so a
// program left running after this one ends does not keep the lock. On
// Windows the file is opened for this holder alone, which the system also
// ends with the process.

#include <QFile>
#include <QString>
#include <QThread>

#include <cerrno>
#include <chrono>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace brv {

class CerrojoProceso {
public:
    enum class Resultado {
        Tomado,   // this holder has it
        Ocupado,  // another holder has it (still alive)
        SinAcceso // the file cannot be opened or created (a missing or read-only folder)
    };

    explicit CerrojoProceso(QString ruta) : ruta_(std::move(ruta)) {}
    ~CerrojoProceso() { soltar(); }
    CerrojoProceso(const CerrojoProceso&) = delete;
    CerrojoProceso& operator=(const CerrojoProceso&) = delete;

    const QString& ruta() const { return ruta_; }
    bool tomado() const { return fd_ >= 0; }

    // Takes the lock, trying again for up to `esperaMs` milliseconds while
    // another holder has it.
    Resultado tomar(int esperaMs = 0)
    {
        if (tomado())
            return Resultado::Tomado;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(esperaMs);
        for (;;) {
            const Resultado r = intentar();
            if (r != Resultado::Ocupado || std::chrono::steady_clock::now() >= fin)
                return r;
            QThread::msleep(20);
        }
    }

    void soltar()
    {
        if (fd_ < 0)
            return;
#ifdef Q_OS_WIN
        _close(fd_);
#else
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
#endif
        fd_ = -1;
    }

private:
    Resultado intentar()
    {
#ifdef Q_OS_WIN
        int fd = -1;
        const errno_t e = _wsopen_s(&fd, reinterpret_cast<const wchar_t*>(ruta_.utf16()),
                                    _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (e == 0) {
            fd_ = fd;
            return Resultado::Tomado;
        }
        // Another holder has the file open for itself; any other failure is access.
        return e == EACCES && QFile::exists(ruta_) ? Resultado::Ocupado : Resultado::SinAcceso;
#else
        const int fd = ::open(QFile::encodeName(ruta_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0)
            return Resultado::SinAcceso;
        int r;
        do
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        while (r != 0 && errno == EINTR);
        if (r == 0) {
            fd_ = fd;
            return Resultado::Tomado;
        }
        const bool ocupado = errno == EWOULDBLOCK || errno == EAGAIN;
        ::close(fd);
        return ocupado ? Resultado::Ocupado : Resultado::SinAcceso;
#endif
    }

    QString ruta_;
    int fd_ = -1;
};

} // namespace brv
