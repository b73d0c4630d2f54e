// The save records as an independent MS-NRBF implementation sees them: this program writes them
// with the binary formatter, and reads files written by the game and prints their values.
//   mono peer.exe write DIR        writes level.dat, level_long.dat, player.dat, options.dat
//   mono peer.exe read FILE...     prints one line per file
using System;
using System.IO;
using System.Linq;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class SaveDataType {
  public string sceneName;
  public int calenderDayNum;
  public int emotionLevel;
  public bool[] objIsActiveList;
}

[Serializable]
public class SaveDataTypePlayer {
  public int calenderDayNum;
  public int emotionLevel;
  public int playerProgress;
}

[Serializable]
public class SaveDataTypeOptions {
  public bool sfxVolumeOn;
  public bool musicVolumeOn;
}

// The game names its own library; classes are found here by name alone.
sealed class ByName : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return typeof(ByName).Assembly.GetType(typeName, true);
  }
}

static class Peer {
  static void Write(string path, object record) {
    using (var f = File.Create(path)) new BinaryFormatter().Serialize(f, record);
  }

  static string Show(object o) {
    var level = o as SaveDataType;
    if (level != null)
      return "SaveDataType sceneName=" + level.sceneName + " calenderDayNum=" + level.calenderDayNum +
             " emotionLevel=" + level.emotionLevel + " objIsActiveList=" +
             string.Join(",", level.objIsActiveList.Select(b => b.ToString()).ToArray());
    var player = o as SaveDataTypePlayer;
    if (player != null)
      return "SaveDataTypePlayer calenderDayNum=" + player.calenderDayNum + " emotionLevel=" + player.emotionLevel +
             " playerProgress=" + player.playerProgress;
    var options = o as SaveDataTypeOptions;
    if (options != null)
      return "SaveDataTypeOptions sfxVolumeOn=" + options.sfxVolumeOn + " musicVolumeOn=" + options.musicVolumeOn;
    return "unknown " + o.GetType().FullName;
  }

  static int Main(string[] args) {
    if (args.Length >= 2 && args[0] == "write") {
      string dir = args[1];
      Write(Path.Combine(dir, "level.dat"), new SaveDataType {
        sceneName = "neighborhood", calenderDayNum = 3, emotionLevel = 42,
        objIsActiveList = new[] { false, true, true, false }
      });
      Write(Path.Combine(dir, "level_long.dat"), new SaveDataType {
        sceneName = "Küche " + new string('x', 150) + " 犬", calenderDayNum = 5, emotionLevel = 100,
        objIsActiveList = Enumerable.Range(0, 300).Select(i => i % 7 == 0).ToArray()
      });
      Write(Path.Combine(dir, "player.dat"), new SaveDataTypePlayer {
        calenderDayNum = 4, emotionLevel = 99, playerProgress = 2
      });
      Write(Path.Combine(dir, "options.dat"), new SaveDataTypeOptions { sfxVolumeOn = false, musicVolumeOn = true });
      return 0;
    }
    if (args.Length >= 2 && args[0] == "read") {
      Console.OutputEncoding = new System.Text.UTF8Encoding(false);
      var formatter = new BinaryFormatter { Binder = new ByName() };
      foreach (var path in args.Skip(1))
        using (var f = File.OpenRead(path)) Console.WriteLine(Show(formatter.Deserialize(f)));
      return 0;
    }
    Console.Error.WriteLine("usage: peer.exe write DIR | read FILE...");
    return 2;
  }
}
