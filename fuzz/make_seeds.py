#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

The seeds are small files of the kinds each parser meets on disk, built here from their
formats so that nobody has to hunt for sample files. Run it again after changing it; the
output is the same every time. Not needed to build or fuzz: the seeds are in the
repository.
"""
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- icon images ---------------------------------------------------------------------


def dib(width, height, bits, pixel):
    """A BMP-style icon image: header, palette, colour rows, then the 1-bit mask rows."""
    colours = 1 << bits if bits <= 8 else 0
    row = (width * bits + 31) // 32 * 4
    mask_row = (width + 31) // 32 * 4
    head = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0,
                       (row + mask_row) * height, 0, 0, colours, 0)
    palette = b"".join(struct.pack("<BBBB", (i * 37) & 255, (i * 91) & 255, (i * 53) & 255, 0)
                       for i in range(colours))
    rows = bytearray()
    for y in range(height):
        line = bytearray()
        if bits == 32:
            for x in range(width):
                line += struct.pack("<I", pixel(x, y) | 0xFF000000)
        elif bits == 24:
            for x in range(width):
                line += struct.pack("<I", pixel(x, y))[:3]
        else:
            acc, n = 0, 0
            for x in range(width):
                acc = (acc << bits) | (pixel(x, y) % colours)
                n += bits
                if n == 8:
                    line.append(acc)
                    acc, n = 0, 0
            if n:
                line.append(acc << (8 - n))
        rows += line + bytes(row - len(line))
    mask = bytes(mask_row * height)
    return head + palette + bytes(rows) + mask


def png(width, height):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + b"".join(bytes(((x * 16) & 255, (y * 16) & 255, 128, 255))
                                     for x in range(width))
                   for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """An icon file holding images: (width, height, bits, bytes)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    at = 6 + 16 * len(images)
    body = b""
    for w, h, bits, data in images:
        out += struct.pack("<BBBBHHII", w & 255, h & 255, 0, 0, 1, bits, len(data), at + len(body))
        body += data
    return out + body


# --- program files -------------------------------------------------------------------


def align(n, to):
    return (n + to - 1) // to * to


def pe(images, wide=False):
    """A Windows program file with one section of resources: one icon group of images."""
    n = len(images)
    root, icon_dir, group_dir = 0, 32, 32 + 16 + 8 * n
    lang_dirs = group_dir + 24
    group_lang = lang_dirs + 24 * n
    entries = group_lang + 24
    data_at = align(entries + 16 * (n + 1), 8)
    rva = 0x1000

    def directory(items):
        return struct.pack("<IIHHHH", 0, 0, 0, 0, 0, len(items)) + b"".join(
            struct.pack("<II", i, t) for i, t in items)

    res = bytearray()
    res += directory([(3, 0x80000000 | icon_dir), (14, 0x80000000 | group_dir)])
    res += directory([(i + 1, 0x80000000 | (lang_dirs + 24 * i)) for i in range(n)])
    res += directory([(1, 0x80000000 | group_lang)])
    for i in range(n):
        res += directory([(0x411, entries + 16 * i)])
    res += directory([(0x411, entries + 16 * n)])
    blobs = [img[3] for img in images]
    group = struct.pack("<HHH", 0, 1, n) + b"".join(
        struct.pack("<BBBBHHIH", w & 255, h & 255, 0, 0, 1, bits, len(data), i + 1)
        for i, (w, h, bits, data) in enumerate(images))
    blobs.append(group)
    at = data_at
    offsets = []
    for blob in blobs:
        offsets.append(at)
        at = align(at + len(blob), 8)
    for off, blob in zip(offsets, blobs):
        res += struct.pack("<IIII", rva + off, len(blob), 0, 0)
    res += bytes(data_at - len(res))
    for off, blob in zip(offsets, blobs):
        res += bytes(off - len(res)) + blob
    res += bytes(align(len(res), 0x200) - len(res))

    opt_size = 240 if wide else 224
    dir_count_at = 108 if wide else 92
    head = bytearray(0x200)
    head[0:2] = b"MZ"
    struct.pack_into("<I", head, 0x3C, 0x40)
    head[0x40:0x44] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", head, 0x44, 0x8664 if wide else 0x14C, 1, 0, 0, 0, opt_size,
                     0x22 if wide else 0x102)
    opt = 0x58
    struct.pack_into("<H", head, opt, 0x20B if wide else 0x10B)
    struct.pack_into("<I", head, opt + dir_count_at, 16)
    struct.pack_into("<II", head, opt + dir_count_at + 4 + 16, rva, len(res))
    table = opt + opt_size
    head[table:table + 5] = b".rsrc"
    struct.pack_into("<IIII", head, table + 8, len(res), rva, len(res), 0x200)
    return bytes(head) + bytes(res)


def checker(x, y):
    return 0x2050A0 if (x // 4 + y // 4) % 2 else 0xF0E0C0


def index(x, y):
    return x + y


def write_icons():
    i16_32 = (16, 16, 32, dib(16, 16, 32, checker))
    i16_4 = (16, 16, 4, dib(16, 16, 4, index))
    i32_8 = (32, 32, 8, dib(32, 32, 8, index))
    i16_1 = (16, 16, 1, dib(16, 16, 1, index))
    i16_24 = (16, 16, 24, dib(16, 16, 24, checker))
    i48_png = (48, 48, 32, png(48, 48))

    put("fuzz_peicon", "pe32-one-icon.exe", pe([i16_32]))
    put("fuzz_peicon", "pe64-three-sizes.exe", pe([i32_8, i16_4, i48_png], wide=True))
    put("fuzz_peicon", "pe32-no-16.exe", pe([i32_8, i48_png]))
    put("fuzz_peicon", "template-as-is", b"\0" * 16)

    put("fuzz_iconimage", "bmp-16-32bit.ico", ico([i16_32]))
    put("fuzz_iconimage", "bmp-16-4bit.ico", ico([i16_4]))
    put("fuzz_iconimage", "bmp-32-8bit.ico", ico([i32_8]))
    put("fuzz_iconimage", "bmp-16-1bit.ico", ico([i16_1]))
    put("fuzz_iconimage", "bmp-16-24bit.ico", ico([i16_24]))
    put("fuzz_iconimage", "png-48.ico", ico([i48_png]))
    put("fuzz_iconimage", "pe32-one-icon.exe", pe([i16_24]))


# --- text files ------------------------------------------------------------------------


def write_texts():
    crlf = "\r\n"
    settings = crlf.join([
        "[Main]", "Top=120", "Left=80", "Height=480", "Width=640", "Name_w=200",
        "Size_w=70", "Type_w=120", "Modified_w=110", "Attributes_w=40",
        "DirPath=C:\\DATA\\報告書", "FileMask=*.TXT,*.DOC|*.", "[Setting]", "FileSort=D",
        "SortMuki=A", "NoChgChar=1", "[Application]", "EditApp=C:\\Program Files\\ed",
        "OutAppA=C:\\Program Files\\ed", "OutAppA_F=1", "OutAppA_N=エディタ",
        "OutAppB=\"C:\\tools\\diff tool\" -a", "OutAppB_F=0", "OutAppB_N=比較", ""])
    put("fuzz_inifile", "settings-utf8.ini", settings)
    put("fuzz_inifile", "settings-cp932.ini", settings.encode("cp932"))
    put("fuzz_inifile", "quirks-bom-lf.ini", "\ufeff" + "\n".join([
        "; comment", "  [ main ]  ", "Left = 0x1F ", "left=7", "FileMask = ' *.TXT '",
        "DirPath=\"C:\\A\"", "[Main", "Top=-5", "[Setting]", "SortMuki=\"\"", "=x",
        "[Application]", "OutAppC='quoted'"]))
    long_value = "あ" * 2046 + "\U0001F600" + "tail"
    put("fuzz_inifile", "utf16-long-value.ini",
        b"\xff\xfe" + ("[Main]\r\nDirPath=" + long_value + "\r\nTop=1\r\n").encode("utf-16-le"))

    put("fuzz_history", "MainPath.LST",
        crlf.join(["C:\\", "C:\\DATA", "", "D:\\写真\\2024", "c:\\data", "E:"]) + crlf)
    put("fuzz_history", "Mask.LST", crlf.join(["*.TXT", "*.*", "*.TXT,*.DOC", ""]))
    put("fuzz_history", "FIND-cp932.LST", (crlf.join(["ﾚﾎﾟｰﾄ", "報告", "a*b?.c"]) + crlf)
        .encode("cp932"))
    put("fuzz_history", "mixed-breaks.LST", "A\rB\nC\r\n\r\nD\n\rE")

    put("fuzz_filemask", "Mask.LST", crlf.join(
        ["*.TXT,*.DOC|*.", "README", "a.txt", "B.Txt", "c.doc", "d.tar.gz", ".profile"]) + crlf)
    put("fuzz_filemask", "all.LST", crlf.join(["*.*", "x", "y.z"]))
    put("fuzz_filemask", "no-extension.LST", crlf.join(["*", "Makefile", "a.b", "c."]))
    put("fuzz_filemask", "non-ascii.LST", crlf.join(
        ["*.ß,*.Ｔｘｔ|?.jpeg", "straße.ß", "x.SS", "y.ｔｘｔ", "z.JPEG", "k.\u212a", "k.k"]))
    put("fuzz_filemask", "six-patterns.LST", crlf.join(
        ["*.A,*.B,*.C,*.D,*.E,*.F", "1.a", "2.f", "3.E"]))

    put("fuzz_commandline", "program-with-spaces",
        "C:\\Program Files\\ed\nC:\\A.TXT -n \"C:\\Program Files\\\"")
    put("fuzz_commandline", "quoted-program", "\"C:\\Program Files\\ed\" -x\n\"a b\" c")
    put("fuzz_commandline", "escapes", "vi\na\\\\\"b c\" \\\"q\\\" \"x\"\"y\" \"\" tail\\")
    put("fuzz_commandline", "document", "C:\\A.TXT\n")
    put("fuzz_commandline", "bare-name", "sh")

    put("fuzz_pathmapping", "mounts",
        "/dev/sda1 / ext4 rw,relatime 0 0\nproc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/usb vfat rw,uid=1000 0 0\n"
        "//server/share /mnt/share cifs rw 0 0\n"
        "/dev/sr0 /media/cd\\040rom iso9660 ro 0 0\ntmpfs /tmp tmpfs rw 0 0\n")
    put("fuzz_pathmapping", "drive-table-entry", "C=/home/me;D=cdrom:/media/cd;E=removable:/media/usb;A=removable:")
    put("fuzz_pathmapping", "sjis-name", "報告書.txt".encode("cp932"))
    put("fuzz_pathmapping", "wildcard", "*.TXT\nreport.txt")
    put("fuzz_pathmapping", "escaped-name", "a\\b:c\uf7e5.txt")

    put("fuzz_dosattrib", "text-only", b"\x07" + b"0x20")
    put("fuzz_dosattrib", "text-hidden", b"\x20" + b"0x22")
    v3 = b"0x21\0" + b"\0" + struct.pack("<HH", 3, 3) + b"\0" * 2 + struct.pack(
        "<IIIQQQQ", 0x1, 0x21, 0, 0, 0, 0x01D9A1B2C3D4E5F6, 0)
    put("fuzz_dosattrib", "samba-v3", b"\x02" + v3)
    v4 = b"0x2\0" + struct.pack("<HH", 4, 4) + struct.pack(
        "<IIIQQQQQ", 0x3, 0x2, 0, 0, 0, 0x01D9A1B2C3D4E5F6, 0x01D9A1B2C3D4E5F7, 7)
    put("fuzz_dosattrib", "samba-v4", b"\x21" + v4)
    put("fuzz_dosattrib", "samba-v1", b"\x01" + b"0x10\0\0" + struct.pack("<HH", 1, 1) +
        struct.pack("<IIQQ", 0x10, 0, 0, 0))


if __name__ == "__main__":
    write_icons()
    write_texts()
